// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's File items that save and copy what it shows, and the colour-blind-safe palette.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <cstdio>
#include <vector>

#include "atom_view.h"
#include "background_writes.h"
#include "form_main.h"
#include "glyph_sprites.h"
#include "history.h"
#include "history_csv.h"
#include "reaction_sounds.h"
#include "image_control.h"
#include "particle_store.h"
#include "run_state.h"
#include "save_dialogs.h"
#include "save_files.h"

namespace protarion {
namespace {

// Saves and copies what the window shows, and recolours the gauges and the empty picture when the
// palette changes. A save item takes its data at the click, AskAndWrite asks for a path and hands
// the writing to writes_, and WriteFinished then remembers the folder or has Tell report the
// reason. lastSaveFolder_ carries one save's folder into the next suggestion, and leaving_ keeps
// new writes from starting once a way out has begun. Both palette items end in ColourBlind1Click,
// which sets the palette before anything is coloured from it.
QColor ToQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void TForm_Main::SetSaveDialogs(std::unique_ptr<SaveDialogs> dialogs) { saveDialogs_ = std::move(dialogs); }

void TForm_Main::FinishSaves() { writes_->Finish(); }

// An empty reason means the file was written. Only then does its folder become lastSaveFolder_,
// for example /tmp/runs after /tmp/runs/a.csv; a failed path leaves the earlier folder in place.
void TForm_Main::WriteFinished(const QAction* item, const QString& path, const QString& reason) {
  if (reason.isEmpty()) {
    lastSaveFolder_ = QFileInfo(path).absolutePath();
    return;
  }
  Tell(item, saveFailedText_, path, reason);
}

void TForm_Main::Tell(const QAction* item, const QString& headline, const QString& path, const QString& detail) {
  // One line on the standard error, whatever the box's lines.
  std::fprintf(stderr, "protarion: %s %s: %s\n", qPrintable(headline), qPrintable(QDir::toNativeSeparators(path)),
               qPrintable(QString(detail).replace(QLatin1Char('\n'), QLatin1Char(' '))));
  saveDialogs_->ShowError(this, DialogTitleOf(item),
                          headline + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') + detail);
}

void TForm_Main::AskAndWrite(QAction* item, QStandardPaths::StandardLocation folder, const QString& stem,
                             const QString& suffix, const QString& filter,
                             std::function<QString(const QString&)> write) {
  // What is saved was taken when the item was chosen; the animation goes on while the dialog is
  // open and while the file is written.
  saveDialogs_->AskSavePath(
      this, DialogTitleOf(item), SuggestedPath(folder, lastSaveFolder_, stem, suffix, QDateTime::currentDateTime()),
      filter, [this, item, write = std::move(write)](const QString& path) {
        // A way out has waited for the writes already.
        if (leaving_ != Leaving::No) return;
        // The job holds its own copies of path and write and uses nothing of the window. The
        // completion does use the window, so FinishSaves has to run before the window goes.
        writes_->Start([path, write] { return write(path); },
                       [this, item, path](const QString& reason) { WriteFinished(item, path, reason); });
      });
}

// The result is a reference, so a caller that needs the picture beyond the next drawing must copy
// it.
const QImage& TForm_Main::PictureToSave() const {
  return ShownPicture(AtomImages, finishedChart_.Of(Image_Verlauf->GetCanvas().Bitmap()));
}

void TForm_Main::SavePicture1Click() {
  // The capture copies the image before the dialog opens, so frames drawn meanwhile do not change
  // what is saved.
  AskAndWrite(SavePicture1, QStandardPaths::PicturesLocation, QStringLiteral("protarion"),
              QStringLiteral("png"), QStringLiteral("PNG (*.png)"),
              [picture = PictureToSave()](const QString& path) { return WritePng(path, picture); });
}

void TForm_Main::CopyPicture1Click() { QGuiApplication::clipboard()->setImage(PictureToSave()); }

void TForm_Main::SaveHistory1Click() {
  // Same condition as in UpdateSaveHistoryItem; it also covers a direct call of this public slot
  // while the item is disabled.
  if (HistoryCount <= 0) return;
  // The name says which run it is: the atom count it was started with.
  AskAndWrite(SaveHistory1, QStandardPaths::DocumentsLocation,
              QStringLiteral("protarion-history-%1-atoms").arg(SeededAtoms), QStringLiteral("csv"),
              QStringLiteral("CSV (*.csv)"),
              [csv = HistoryCsv()](const QString& path) { return WriteText(path, csv); });
}

void TForm_Main::UpdateSaveHistoryItem() { SaveHistory1->setEnabled(HistoryCount > 0); }

void TForm_Main::ColourBlind1Click() {
  // This comes before ColourGauges and the fill below, which both read ActivePalette.
  SetSpeciesPalette(PaletteOf(ColourBlind1->isChecked(), Projector1->isChecked()));
  ColourGauges();
  // Before the first frame the picture is only its background, in the palette's colour.
  if (FramesMade == 0) {
    for (ImageControl* image : AtomImages) {
      Canvas& canvas = image->GetCanvas();
      canvas.SetBrushColor(QColor::fromRgba(SceneColoursOf(ActivePalette).background));
      canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    }
    // The fills change only the canvases; this schedules the repaint that shows them.
    AtomImageView->update();
  }
}

// The shared handler reads both check marks, so either item can change without losing the other's
// setting.
void TForm_Main::Projector1Click() { ColourBlind1Click(); }

void TForm_Main::SoundItemClick(SoundLevel level) {
  // The level's value is the index, so SoundItems must keep the order of SoundLevel.
  SoundItems[static_cast<size_t>(level)]->setChecked(true);
  WindowSounds().SetLevel(level);
}

void TForm_Main::CalmStars1Click() { SetCalmStars(CalmStars1->isChecked()); }

void TForm_Main::ColourGauges() {
  struct Column {
    Species species;
    QProgressBar* gauge;
    std::vector<QLabel*> labels;
  };
  const Column columns[] = {
      {Species::H, ProgressBar_H, {Label_H, Label_Wasserstoff}},
      {Species::D, ProgressBar_D, {Label_D, Label_Deuterium}},
      {Species::He3, ProgressBar_He3, {Label_He3, Label_Helium3, Label_3}},
      {Species::He4, ProgressBar_He, {Label_He, Label_Helium}},
  };
  // Each palette is copied, changed in one role and set again, which leaves the widget's other
  // colours alone.
  QPalette background = Panel_Rght->palette();
  background.setColor(QPalette::Window, ToQColor(GaugeColumnColour(ActivePalette)));
  Panel_Rght->setPalette(background);
  for (const Column& column : columns) {
    const SpeciesColours& colours = ColoursOf(ActivePalette, column.species);
    for (QLabel* label : column.labels) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, ToQColor(colours.label));
      label->setPalette(palette);
    }
    // The fill is optional. Without the reset in the else branch, a bar would keep the colour of
    // an earlier palette.
    if (colours.gaugeFill) {
      QPalette palette = column.gauge->palette();
      palette.setColor(QPalette::Highlight, ToQColor(*colours.gaugeFill));
      column.gauge->setPalette(palette);
    } else {
      column.gauge->setPalette(QPalette());  // back to the style's own colours
    }
  }
}

}  // namespace protarion
