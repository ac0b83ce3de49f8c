// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_focus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace protarion {
namespace {

// The bar holds the focus only while it is driven by the keyboard; Escape ends that and gives the
// focus back to the control that had it.
void LeaveKeyboardMode(QMenuBar* bar) {
  if (!bar->hasFocus()) return;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &escape);
}

class MenuFocus : public QObject {
 public:
  explicit MenuFocus(QMenuBar* bar) : QObject(bar), bar_(bar) {
    bar->installEventFilter(this);
    for (QAction* item : bar->actions()) {
      if (item->menu() == nullptr) continue;
      // Once the menu has closed: another menu of the bar may have opened in its place.
      connect(item->menu(), &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
          if (QApplication::activePopupWidget() == nullptr) LeaveKeyboardMode(bar_);
        }, Qt::QueuedConnection);
      });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != bar_ || event->type() != QEvent::KeyPress || !bar_->hasFocus()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    LeaveKeyboardMode(bar_);
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent moveOn(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(focus != nullptr && focus != bar_ ? focus : bar_->window(), &moveOn);
    return true;
  }

 private:
  QMenuBar* bar_;
};

}  // namespace

void ReturnFocusAfterMenus(QMenuBar* bar) { new MenuFocus(bar); }

}  // namespace protarion
