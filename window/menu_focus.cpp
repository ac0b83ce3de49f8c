// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_focus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

namespace protarion {
namespace {

class NoAltAloneStyle : public QProxyStyle {
 public:
  explicit NoAltAloneStyle(QObject* owner) { setParent(owner); }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// The bar holds the focus only while it is driven by the keyboard; Escape ends that and gives the
// focus back to the control that had it.
void LeaveKeyboardMode(QMenuBar* bar) {
  if (!bar->hasFocus()) return;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &escape);
}

}  // namespace

void ReturnFocusAfterMenus(QMenuBar* bar) {
  bar->setStyle(new NoAltAloneStyle(bar));
  for (QAction* item : bar->actions()) {
    if (item->menu() == nullptr) continue;
    // Once the menu has closed: another menu of the bar may have opened in its place.
    QObject::connect(item->menu(), &QMenu::aboutToHide, bar, [bar] {
      QMetaObject::invokeMethod(
          bar, [bar] { if (QApplication::activePopupWidget() == nullptr) LeaveKeyboardMode(bar); },
          Qt::QueuedConnection);
    });
  }
}

}  // namespace protarion
