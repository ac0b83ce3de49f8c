// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls that tell assistive technology more than Qt's own classes do, and how they are made
// known to it.
// - The window is a window, and a panel of controls a grouping: Qt tells a plain top-level widget
//   as a filler and a plain QFrame as a frame, the role of a top-level window, and a screen reader
//   then takes the panel for a window that is not active and ignores the focus inside it.
// - A gauge's value is the count it stands for, also above its maximum, where its bar shows full.
// - The picture area has no children to assistive technology; its role follows the view, and its
//   description is made when asked for, so no frame pays for it.
// - The About panel shows assistive technology its listed children only while it is shown.
// - An empty item of a menu bar is a separator to assistive technology, not an unnamed item.
// Each frame changes the gauges and the count labels; Qt would tell assistive technology of each
// such change. Those changes are held back, and FrameChangeNotices tells of them at most once a
// second.
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

namespace protarion {

// A gauge and the picture area take the focus with Tab, so that a screen reader reads a count
// with its species and the run in words as the focus reaches them; each then shows the buttons'
// dotted focus frame.
class Gauge : public QProgressBar {
  Q_OBJECT
 public:
  explicit Gauge(QWidget* parent);
  // Shows count on the bar: full when it lies above the maximum (QProgressBar would ignore it).
  void ShowCount(int32_t count);
  int32_t Count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t count_ = 0;
};

// A panel that holds controls.
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent);
};

class PictureArea : public QFrame {
  Q_OBJECT
 public:
  explicit PictureArea(QWidget* parent);
  void SetDescriber(std::function<QString()> describe) { describe_ = std::move(describe); }
  QString Description() const { return describe_ ? describe_() : QString(); }
  // The chart view shows a chart, the atom view an animation.
  void SetShowsChart(bool chart) { showsChart_ = chart; }
  bool ShowsChart() const { return showsChart_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<QString()> describe_;
  bool showsChart_ = false;
  // Over the images, shown only while the area has the focus.
  QWidget* focusFrame_;
};

class AboutPanel : public QFrame {
  Q_OBJECT
 public:
  explicit AboutPanel(QWidget* parent);
  void SetAccessibleChildren(std::vector<QWidget*> children) { children_ = std::move(children); }
  const std::vector<QWidget*>& AccessibleChildren() const { return children_; }

 private:
  std::vector<QWidget*> children_;
};

// Makes the classes above known to Qt's accessibility and holds back the frames' changes of the
// gauges and count labels (labels whose buddy is a gauge). Idempotent.
void InstallAccessibleWidgets();

// Tells assistive technology of the gauges', the count labels' and the picture area's changes:
// Changed() may come every frame; the notice goes out at most once a second, and only while
// assistive technology listens, so that without it a frame pays one test of a flag.
class FrameChangeNotices : public QObject {
 public:
  // labels: the count labels, in the order of gauges.
  FrameChangeNotices(QObject* owner, std::vector<Gauge*> gauges, std::vector<QLabel*> labels,
                     PictureArea* picture);
  void Changed();

  static constexpr int IntervalMs = 1000;

 private:
  void Send();

  std::vector<Gauge*> gauges_;
  std::vector<QLabel*> labels_;
  PictureArea* picture_;
  QTimer* timer_;
  QElapsedTimer sinceSent_;
};

}  // namespace protarion
