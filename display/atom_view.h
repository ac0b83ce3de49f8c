// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one widget through which the two atom images reach the screen. The images keep their
// show and hide, which say which of them is on view, but they live in a holder that is never
// shown, so switching them makes Qt repaint nothing. The view paints whichever image is shown,
// image 1 before image 0 as it lies on top, and hides itself while both are hidden, so that
// the chart beneath it is seen. Presenting a frame is one paint of one image, without the
// repaints of the widgets beneath that a widget shown or hidden every frame brings.
#include <QWidget>

namespace protarion {

class ImageControl;

class AtomView : public QWidget {
  Q_OBJECT
 public:
  explicit AtomView(QWidget* parent);

  // The parent to give the atom images.
  QWidget* ImageHolder() { return &holder_; }

  // Follows the images' show and hide: repaints with the shown image, or hides the view.
  void Present();

  // The image the view paints: the shown one, nullptr while both are hidden.
  ImageControl* ShownImage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget holder_;
};

}  // namespace protarion
