// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the main window over the whole screen of the X display it is started on (no window
// manager, so no frame), draws pictograms and a star on the shown atom image and reports what the
// screen shows, in the screen's own pixels. Printed, one per line:
//   ratio R                        the window's device pixel ratio
//   world W H                      WorldWidth and WorldHeight
//   control NAME LEFT TOP W H      a visible control's rectangle on the screen
//   mismatch NAME DIFFERING OF     a control whose screen pixels are not its own rendering
// It runs twice, with the main state and with the About panel open. Written to the folder given:
// screen-block.png (the picture block as the screen shows it) and bitmap-block.png (the same
// block of the atom image's bitmap). scaled_window_test starts it at two scale factors.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "application_setup.h"
#include "atom_view.h"
#include "canvas.h"
#include "form_main.h"
#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "image_control.h"
#include "particle_store.h"
#include "run_state.h"

namespace {

using namespace protarion;

// A block of the atom image, in its bitmap's pixels, with room for a star and four pictograms.
const QRect PictureBlock(20, 20, 80, 48);

void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

// The whole screen in its own pixels.
QImage Screenshot(QScreen* screen) {
  QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  shot.setDevicePixelRatio(1);
  return shot;
}

QRect OnScreen(const QWidget* widget, QRect logical, qreal ratio) {
  const QPoint topLeft = widget->mapToGlobal(logical.topLeft());
  return QRect(QPoint(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio)),
               QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
}

QRect InControl(const QWidget* control, const QWidget* ancestor, QRect inAncestor) {
  return QRect(control->mapFrom(ancestor, inAncestor.topLeft()), inAncestor.size());
}

// The part of a control that shows its own painting on the screen, in its own coordinates: its
// rectangle, cut to its parents', less its visible children and the visible siblings stacked
// above it or above one of its parents.
QRegion OwnPart(const QWidget* control) {
  QRegion part(control->rect());
  for (const QWidget* child : control->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && !child->isWindow()) part -= child->geometry();
  }
  for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    part &= InControl(control, parent, parent->rect());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      if (above && above->isVisible() && !above->isWindow())
        part -= InControl(control, parent, above->geometry());
    }
  }
  return part;
}

// Where the control paints at all, at the screen's resolution: its own painting alone, without a
// background it does not paint itself and without children, is opaque there.
QImage Painted(const QWidget* control, qreal ratio) {
  QPixmap pixmap(control->size() * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  const_cast<QWidget*>(control)->render(&pixmap, QPoint(), QRegion(), QWidget::RenderFlags());
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The control as the window draws it. (Drawn alone without its background, the style's cached
// scroll bar arrows come out slightly different, so the colours come from here.)
QImage AsDrawn(const QWidget* control) {
  return const_cast<QWidget*>(control)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every visible named control: its rectangle, and whether the screen shows there exactly what the
// control paints itself, wherever that is opaque and not covered.
void ReportControls(const TForm_Main& form, const QImage& shot, qreal ratio) {
  QList<const QWidget*> controls{&form};
  for (const QWidget* child : form.findChildren<const QWidget*>()) {
    if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_"))) {
      controls.append(child);
    }
  }
  for (const QWidget* control : controls) {
    if (!control->isVisible() || control->isWindow() != (control == &form)) continue;
    const QRect rect = OnScreen(control, control->rect(), ratio);
    const QByteArray name = control->objectName().toUtf8();
    std::printf("control %s %d %d %d %d\n", name.constData(), rect.x(), rect.y(), rect.width(),
                rect.height());
    // Fusion places the cached pictures of a scroll bar's arrows and handle one screen pixel
    // apart on the screen and off it at factor 2; only the scroll bar's rectangle is compared.
    if (qobject_cast<const QScrollBar*>(control)) continue;
    const QRegion part = OwnPart(control);
    const QImage painted = Painted(control, ratio);
    const QImage own = AsDrawn(control);
    const QImage seen = shot.copy(rect);
    long opaque = 0;
    long differing = 0;
    for (int y = 0; y < own.height(); ++y) {
      for (int x = 0; x < own.width(); ++x) {
        if (qAlpha(painted.pixel(x, y)) != 255 || !part.contains(QPoint(int(x / ratio), int(y / ratio))))
          continue;
        ++opaque;
        differing += x >= seen.width() || y >= seen.height() || seen.pixel(x, y) != own.pixel(x, y);
      }
    }
    if (own.size() != rect.size() || differing > 0) {
      std::printf("mismatch %s %ld %ld\n", name.constData(), differing, opaque);
    }
  }
}

// Pictograms of the four species and a star on atom image 0, which alone is shown.
void DrawPictureBlock(AtomView& view) {
  Canvas& canvas = AtomImages[0]->GetCanvas();
  SetUpFrameCanvas(canvas);
  ClearFrame(canvas);
  const QRect& block = PictureBlock;
  DrawReactionStar(canvas, block.left() + 4, block.top() + 2, 14);
  const Species species[] = {Species::H, Species::D, Species::He3, Species::He4};
  for (int i = 0; i < 4; ++i) {
    DrawSpecies(canvas, species[i], block.left() + 12 + 16 * i, block.top() + 10 + 7 * i);
  }
  AtomImages[1]->hide();
  AtomImages[0]->show();
  view.Present();
  view.repaint();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scaled_window_probe OUTPUT_FOLDER\n");
    return 2;
  }
  SetUpScreenScaling();
  QApplication app(argc, argv);
  SetUpApplication(app);
  const QDir output(QString::fromLocal8Bit(argv[1]));

  TForm_Main form;
  form.setGeometry(form.screen()->geometry());
  form.show();
  while (!form.windowHandle()->isExposed()) Settle(50);
  Settle(500);
  DrawPictureBlock(*form.AtomImageView);
  Settle(500);

  const qreal ratio = form.devicePixelRatioF();
  std::printf("ratio %g\nworld %d %d\n", ratio, WorldWidth, WorldHeight);
  QImage shot = Screenshot(form.screen());
  ReportControls(form, shot, ratio);
  shot.copy(OnScreen(form.AtomImageView, PictureBlock, ratio)).save(output.filePath("screen-block.png"));
  AtomImages[0]->GetCanvas().Bitmap().copy(PictureBlock).save(output.filePath("bitmap-block.png"));

  form.Version1Click();
  Settle(500);
  ReportControls(form, Screenshot(form.screen()), ratio);
  std::fflush(stdout);
  return 0;
}
