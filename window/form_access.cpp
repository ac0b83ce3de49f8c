// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the main window: the controls' names and descriptions in
// the menus' language, and the run told in words by the picture area.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include "accessible_widgets.h"
#include "form_main.h"
#include "history.h"
#include "run.h"
#include "run_state.h"
#include "spoken_texts.h"
#include "version_grid.h"

namespace protarion {

// Puts one language's spoken texts on the controls and keeps them for what is told later. The
// language handlers come here through SetMenuCaptions, and NamePictureArea renames the picture
// area again whenever the view is switched. DescribeRun composes its text anew on each call,
// through the describer given to Panel_Bild. Both read spoken_ unchecked, so a language must be
// applied before either runs; FormCreate does that.
void TForm_Main::ApplySpokenTexts(const SpokenTexts& texts) {
  // Only the address is kept, so the texts must outlive their use here; both languages' tables do.
  spoken_ = &texts;
  const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
  ScrollBar_n->setAccessibleName(text(texts.slider));
  ScrollBar_n->setAccessibleDescription(text(texts.sliderDescription));
  Button_H_Brennen->setAccessibleDescription(text(texts.startDescription));
  Button_Exit->setAccessibleDescription(text(texts.exitDescription));
  Button_Pause->setAccessibleDescription(text(texts.pauseDescription));
  Button_Graph->setAccessibleDescription(text(texts.graphDescription));
  Panel_Bttm->setAccessibleName(text(texts.controlBar));
  Panel_Rght->setAccessibleName(text(texts.gaugeColumn));

  const std::array<Gauge*, 4> gauges = Gauges();
  const std::array<QLabel*, 4> counts{Label_H, Label_D, Label_He3, Label_He};
  const std::array<QLabel*, 4> captions{Label_Wasserstoff, Label_Deuterium, Label_Helium3, Label_Helium};
  // One index serves all four arrays, so they must keep the same order: H, D, He3, He.
  for (size_t i = 0; i < gauges.size(); ++i) {
    const QString species = text(texts.species[i]);
    gauges[i]->setAccessibleName(species);
    captions[i]->setAccessibleName(species);
    // The count label's name stays its text, the count; the description says whose count it is.
    counts[i]->setAccessibleDescription(text(texts.countDescription).arg(species));
  }
  Label_3->setAccessibleName(text(texts.massNumber));

  // A menu is read by its title, without the access key's mark.
  for (QMenu* menu : {File1, Sprache1, Help1, Ansicht1, Geschwindigkeit1}) {
    // iconText() is derived from the title, "&Datei" giving "Datei", so the titles must be set
    // before this runs.
    menu->setAccessibleName(menu->menuAction()->iconText());
  }

  Panel_About->setAccessibleName(text(texts.about));
  Image_TamoLogo->setAccessibleName(text(texts.logo));
  StringGrid_VersionsInfo->setAccessibleName(text(texts.versionGrid));
  // The grid's header is hidden, so these titles do not appear on screen.
  StringGrid_VersionsInfo->SetColumnTitles(text(texts.nameColumn), text(texts.valueColumn));
  NamePictureArea();
}

void TForm_Main::NamePictureArea() {
  const bool chart = !AtomViewSelected();
  Panel_Bild->SetShowsChart(chart);
  Panel_Bild->setAccessibleName(QString::fromUtf8(chart ? spoken_->chartView : spoken_->atomView));
}

QString TForm_Main::DescribeRun() const {
  const SpokenTexts& texts = *spoken_;
  const char* state = texts.notStarted;
  // The run is asked about first, because runStarted_ stays set while it goes on. Paused counts
  // only within a run.
  if (RunInProgress()) {
    state = Paused ? texts.paused : texts.running;
  } else if (runStarted_) {
    state = texts.ended;
  }
  QStringList counts;
  const std::array<Gauge*, 4> gauges = Gauges();
  for (size_t i = 0; i < gauges.size(); ++i) {
    // Count() rather than the bar's value: H can pass the gauge's maximum, where the bar just
    // shows full.
    counts << QStringLiteral("%1 %2").arg(QString::fromUtf8(texts.species[i])).arg(gauges[i]->Count());
  }
  QString description = QString::fromUtf8(state) + QLatin1Char(' ') + counts.join(QStringLiteral(", ")) +
                        QLatin1Char('.');
  if (!AtomViewSelected()) {
    description += QLatin1Char(' ');
    // Samples are counted from 1, so HistoryCount is also the latest one's index: at 3, the text
    // gets 3, HistoryH[3] and HistoryHe4[3].
    description += HistoryCount > 0 ? QString::fromUtf8(texts.latestSample)
                                          .arg(HistoryCount)
                                          .arg(HistoryH[HistoryCount])
                                          .arg(HistoryHe4[HistoryCount])
                                    : QString::fromUtf8(texts.noSample);
  }
  return description;
}

}  // namespace protarion
