// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The popup menus' style: the application's, with a separator line that stands clear of the menu's
// frame. Fusion gives a separator two pixels at the very top of a menu, where the frame covers it;
// the language menu opens with one.
#include <QProxyStyle>

namespace protarion {

class MenuStyle : public QProxyStyle {
 public:
  // The style belongs to the menu: it is deleted with it.
  explicit MenuStyle(QObject* owner);

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

}  // namespace protarion
