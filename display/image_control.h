// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image control: a widget that shows its canvas's bitmap, stretched to the widget when asked.
// Painting only copies the bitmap; all drawing happens on the canvas elsewhere.
#include <QWidget>
#include <cstdint>

#include "canvas.h"

class QPainter;

namespace protarion {

// Draws a bitmap into a target rectangle in logical pixels; the painter enlarges it by the
// screen's factor. At whole factors each bitmap pixel becomes a crisp square block; at fractional
// ones, where blocks would alternate between two sizes and the pictograms change shape as they
// move, it is interpolated instead.
void DrawBitmapForScreen(QPainter& painter, QRect target, const QImage& bitmap, qreal devicePixelRatio);

class ImageControl : public QWidget {
  Q_OBJECT
 public:
  ImageControl(int bitmapWidth, int bitmapHeight, QWidget* parent);

  Canvas& GetCanvas() { return canvas_; }
  const Canvas& GetCanvas() const { return canvas_; }

  // Stretched, the bitmap is scaled to the control; proportional keeps its aspect ratio.
  void SetStretch(bool stretch) { stretch_ = stretch; }
  void SetProportional(bool proportional) { proportional_ = proportional; }

  // Redraws at once (invalidate, then update without waiting for the event loop).
  void RepaintNow() { repaint(); }

  // Paints the bitmap onto a widget of this size, as the control's own paint does; an atom
  // image is painted this way by the atom view (atom_view.h).
  void PaintOn(QPainter& painter, QSize area, qreal devicePixelRatio);

  // How often the bitmap has been painted onto the screen.
  uint64_t PaintCount() const { return paintCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Canvas canvas_;
  bool stretch_ = false;
  bool proportional_ = false;
  uint64_t paintCount_ = 0;
};

}  // namespace protarion
