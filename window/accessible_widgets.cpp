// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

#include "control_style.h"

namespace protarion {
namespace {

// Gives assistive technology its own view of the window's controls and keeps the changes of each
// frame from flooding it. MakeInterface picks an accessible interface for an object, and that
// interface reads the live widget when asked instead of keeping a copy of its state. Changes take
// a second path: HoldBackFrameChanges, the installed update handler, drops a frame's events unless
// SendingNotice is set, as FrameChangeNotices::Send does around its own. Neither path works before
// InstallAccessibleWidgets has run.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit GaugeAccessible(Gauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The value interface is a second base class and so lies at another address than the start of
    // the object; the cast has to come before the pointer turns into void*.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text type) const override {
    // Count(), not value(), which stops at the maximum: with a maximum of 100 and a count of 250
    // this tells 250.
    if (type == QAccessible::Value) return QString::number(gauge()->Count());
    return QAccessibleWidget::text(type);
  }
  QVariant currentValue() const override { return gauge()->Count(); }
  void setCurrentValue(const QVariant&) override {}  // a gauge only shows
  QVariant maximumValue() const override { return gauge()->maximum(); }
  QVariant minimumValue() const override { return gauge()->minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const Gauge* gauge() const { return static_cast<const Gauge*>(object()); }
};

class PictureAccessible : public QAccessibleWidget {
 public:
  explicit PictureAccessible(PictureArea* area) : QAccessibleWidget(area, QAccessible::Animation) {}

  QAccessible::Role role() const override {
    return area()->ShowsChart() ? QAccessible::Chart : QAccessible::Animation;
  }
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Description) return area()->Description();
    return QAccessibleWidget::text(type);
  }
  // The images in it are the picture itself, not parts to visit.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

 private:
  const PictureArea* area() const { return static_cast<const PictureArea*>(object()); }
};

class AboutPanelAccessible : public QAccessibleWidget {
 public:
  explicit AboutPanelAccessible(AboutPanel* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

  int childCount() const override {
    // isVisible() is also false while a parent is hidden. child() and indexOfChild() go by this
    // count, so a hidden panel neither gives out a child nor finds one.
    return panel()->isVisible() ? static_cast<int>(panel()->AccessibleChildren().size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::queryAccessibleInterface(panel()->AccessibleChildren()[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto& children = panel()->AccessibleChildren();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() || childCount() == 0 ? -1 : static_cast<int>(found - children.begin());
  }

 private:
  const AboutPanel* panel() const { return static_cast<const AboutPanel*>(object()); }
};

// An item of a menu bar that has neither caption nor menu: a gap between the menus.
class MenuGapAccessible : public QAccessibleObject {
 public:
  explicit MenuGapAccessible(QAction* gap) : QAccessibleObject(gap) {}

  QAccessible::Role role() const override { return QAccessible::Separator; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QRect rect() const override {
    // The bar gives the item's place in its own coordinates, while an accessible rectangle is in
    // screen coordinates. With the bar at (100, 50) on the screen, an item at (30, 0) is told at
    // (130, 50), its size unchanged.
    const QRect area = bar()->actionGeometry(static_cast<QAction*>(object()));
    return QRect(bar()->mapToGlobal(area.topLeft()), area.size());
  }

 private:
  // The unchecked cast relies on IsMenuGap, which accepts an action only if its parent is a menu
  // bar.
  QMenuBar* bar() const { return static_cast<QMenuBar*>(object()->parent()); }
};

bool IsMenuGap(const QAction* action) {
  return !action->isSeparator() && action->text().isEmpty() && action->menu() == nullptr &&
         qobject_cast<const QMenuBar*>(action->parent()) != nullptr;
}

// The other classes are matched by the object's type, not by className, so classes derived from
// them are found too. A null answer makes Qt go on looking; an interface returned here belongs to
// Qt from then on.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  // Asked with each class name from the object's own up to QObject: a top-level widget of a class
  // that Qt knows no better than as QWidget is the window.
  if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (auto* panel = qobject_cast<Panel*>(object)) return new QAccessibleWidget(panel, QAccessible::Grouping);
  if (auto* gauge = qobject_cast<Gauge*>(object)) return new GaugeAccessible(gauge);
  if (auto* area = qobject_cast<PictureArea*>(object)) return new PictureAccessible(area);
  if (auto* panel = qobject_cast<AboutPanel*>(object)) return new AboutPanelAccessible(panel);
  if (auto* action = qobject_cast<QAction*>(object); action != nullptr && IsMenuGap(action)) {
    return new MenuGapAccessible(action);
  }
  return nullptr;
}

// The changes a frame makes: a gauge's value and the name (the text) of a count label.
bool MadeByFrame(QAccessibleEvent* event) {
  QObject* object = event->object();
  if (event->type() == QAccessible::ValueChanged) return qobject_cast<Gauge*>(object) != nullptr;
  if (event->type() == QAccessible::NameChanged) {
    const auto* label = qobject_cast<QLabel*>(object);
    // The buddy is what marks a count label. A label with no buddy, or with another kind of widget
    // as buddy, gives false, and its change is passed on at once.
    return label != nullptr && qobject_cast<Gauge*>(label->buddy()) != nullptr;
  }
  return false;
}

// The focus frame drawn over the picture area's images, which cover the area itself.
class FocusFrameOverlay : public QWidget {
 public:
  explicit FocusFrameOverlay(QWidget* parent) : QWidget(parent) {
    // The overlay lies on top of the images and would otherwise take the mouse events meant for
    // what is under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child hidden explicitly stays hidden when its parent is shown; only focusInEvent shows it.
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawFocusFrame(painter, rect(), Qt::white, 2);
  }
};

// The handler that was installed before HoldBackFrameChanges; null stands for Qt's own delivery.
QAccessible::UpdateHandler NextHandler = nullptr;
bool SendingNotice = false;

void HoldBackFrameChanges(QAccessibleEvent* event) {
  if (!SendingNotice && MadeByFrame(event)) return;
  if (NextHandler != nullptr) {
    NextHandler(event);
    return;
  }
  // Qt's own delivery is what runs while no handler is installed.
  QAccessible::installUpdateHandler(nullptr);
  // Were the handler still installed, this call would come straight back here and never end, so it
  // is taken out for this one event and then put back.
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(HoldBackFrameChanges);
}

}  // namespace

Gauge::Gauge(QWidget* parent) : QProgressBar(parent) { setFocusPolicy(Qt::TabFocus); }

void Gauge::paintEvent(QPaintEvent* event) {
  QProgressBar::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  DrawFocusFrame(painter, rect(), palette().color(QPalette::ButtonText), 2);
}

void Gauge::ShowCount(int32_t count) {
  count_ = count;
  // setValue may announce a change, so count_ is stored first and a listener asking for Count()
  // gets the new number. In a range of 0 to 100, a count of 250 sets the bar to 100.
  setValue(std::clamp(count, minimum(), maximum()));
}

Panel::Panel(QWidget* parent) : QFrame(parent) {}

// The frame is a sibling, so that the picture area holds only its images.
PictureArea::PictureArea(QWidget* parent) : QFrame(parent), focusFrame_(new FocusFrameOverlay(parent)) {
  setFocusPolicy(Qt::TabFocus);
}

void PictureArea::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // Both widgets have the same parent, so the geometry fits without mapping. Setting it here also
  // takes in a move that came without a resize.
  focusFrame_->setGeometry(geometry());
  // Siblings created after the overlay would otherwise lie above it.
  focusFrame_->raise();
  focusFrame_->show();
}

void PictureArea::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  focusFrame_->hide();
}

void PictureArea::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  focusFrame_->setGeometry(geometry());
}

AboutPanel::AboutPanel(QWidget* parent) : QFrame(parent) {}

void InstallAccessibleWidgets() {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(MakeInterface);
    return true;
  }();
  (void)factoryInstalled;
  // A handler installed since (a test's, a benchmark's) gets what is not held back.
  const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(HoldBackFrameChanges);
  // On a repeated call the previous handler is this one, and keeping it as NextHandler would make
  // it call itself without end.
  if (previous != HoldBackFrameChanges) NextHandler = previous;
}

FrameChangeNotices::FrameChangeNotices(QObject* owner, std::vector<Gauge*> gauges, std::vector<QLabel*> labels,
                                       PictureArea* picture)
    : QObject(owner), gauges_(std::move(gauges)), labels_(std::move(labels)), picture_(picture),
      timer_(new QTimer(this)) {
  // One timeout for each start, so an active timer means that a notice is due.
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &FrameChangeNotices::Send);
}

void FrameChangeNotices::Changed() {
  // A notice already due covers later changes too, since Send reads the counts only when it runs.
  if (!QAccessible::isActive() || timer_->isActive()) return;
  const qint64 since = sinceSent_.isValid() ? sinceSent_.elapsed() : IntervalMs;
  // If the last notice went out 300 ms ago, the wait is 700 ms; after 1500 ms the difference is
  // -500 and becomes 0. The first notice also waits 0 ms.
  timer_->start(static_cast<int>(std::max<qint64>(0, IntervalMs - since)));
}

void FrameChangeNotices::Send() {
  sinceSent_.start();
  // Assistive technology may have stopped listening since Changed() started the timer.
  if (!QAccessible::isActive()) return;
  // Without this, HoldBackFrameChanges would drop the gauge and label events below as a frame's
  // own. It must be cleared again on every way out.
  SendingNotice = true;
  for (Gauge* gauge : gauges_) {
    QAccessibleValueChangeEvent value(gauge, gauge->Count());
    QAccessible::updateAccessibility(&value);
  }
  for (QLabel* label : labels_) {
    QAccessibleEvent name(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
  }
  // The event carries no text; a listener that wants it asks the interface, which calls
  // Description().
  QAccessibleEvent description(picture_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
  SendingNotice = false;
}

}  // namespace protarion
