// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_style.h"

#include <QStyleOptionMenuItem>

namespace protarion {

namespace {
// A separator item as high as a desktop menu's, with its line in the middle.
constexpr int SeparatorHeight = 9;
}  // namespace

MenuStyle::MenuStyle(QObject* owner) { setParent(owner); }

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator) {
    result.setHeight(SeparatorHeight);
  }
  return result;
}

}  // namespace protarion
