// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace protarion {
namespace {

// Paints small pictures with QPainter on fresh pixmaps, plus one QImage, and returns them by
// value. The atom scene comes from a fixed table of balls in unit coordinates, scaled to the
// target area; the logo's nucleus uses the same ball painter. The door, book and letter icons
// start from a cleared transparent pixmap, while the others first cover every pixel with an opaque
// background. Pixmaps need a QGuiApplication to exist.
const QColor ProtonRed(220, 30, 30);
const QColor NeutronGrey(150, 150, 150);

// A ball lit from the upper left.
void ShadedBall(QPainter& p, QPointF centre, double radius, QColor colour) {
  // The highlight sits a third of the radius up and left, and the gradient reaches 1.3 radii from
  // there. For radius 8 that is 10.4 pixels, while the lower right rim lies about 11.8 away, so
  // that edge is plain darkest colour.
  QRadialGradient light(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
  light.setColorAt(0, colour.lighter(190));
  light.setColorAt(0.45, colour);
  light.setColorAt(1, colour.darker(260));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(centre, radius, radius);
}

struct Ball {
  double x, y, r;
  bool proton;
};

// A scattering of free protons, deuterons and a helium nucleus, in unit coordinates.
constexpr Ball SnapshotBalls[] = {
    {0.15, 0.18, 0.07, true},  {0.62, 0.12, 0.07, true}, {0.85, 0.35, 0.07, true},  {0.30, 0.48, 0.07, true},
    {0.37, 0.52, 0.07, false}, {0.72, 0.62, 0.07, true}, {0.78, 0.66, 0.07, false}, {0.74, 0.72, 0.07, true},
    {0.18, 0.82, 0.07, true},  {0.50, 0.86, 0.07, true}, {0.90, 0.88, 0.07, true},  {0.48, 0.28, 0.07, true},
};

void DrawSnapshot(QPainter& p, QRectF area) {
  p.fillRect(area, Qt::black);
  for (const Ball& b : SnapshotBalls) {
    const QPointF centre(area.left() + b.x * area.width(), area.top() + b.y * area.height());
    // The radius follows the width alone, so balls stay round in an area that isn't square: 0.07
    // of 64 gives 4.48 pixels.
    ShadedBall(p, centre, b.r * area.width(), b.proton ? ProtonRed : NeutronGrey);
  }
}

QPixmap Transparent(int width, int height) {
  // A new pixmap's pixels are undefined; without the fill, whatever an icon leaves unpainted would
  // show garbage.
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

void DrawProgramIcon(QPainter& p, QRectF area) {
  p.setRenderHint(QPainter::Antialiasing);
  DrawSnapshot(p, area);
}

QPixmap ProgramIcon() {
  QPixmap icon(64, 64);
  QPainter p(&icon);
  DrawProgramIcon(p, QRectF(0, 0, 64, 64));
  return icon;
}

QPixmap AboutLogo() {
  QPixmap logo(60, 80);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 80);
  sky.setColorAt(0, QColor(10, 10, 60));
  sky.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(logo.rect(), sky);
  QRadialGradient sun(QPointF(30, 58), 26);
  sun.setColorAt(0, QColor(255, 250, 200));
  sun.setColorAt(0.5, QColor(255, 190, 40));
  // Alpha 0 at the rim lets the glow fade into the sky. The circle reaches down to y = 84, so the
  // bottom edge at 80 cuts it off.
  sun.setColorAt(1, QColor(255, 120, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(30, 58), 26, 26);
  // A helium-4 nucleus: two protons and two neutrons.
  ShadedBall(p, QPointF(24, 18), 8, NeutronGrey);
  ShadedBall(p, QPointF(36, 30), 8, NeutronGrey);
  // Centres 12 apart with radius 8 overlap by 4 pixels; the protons come last and lie over both
  // neutrons.
  ShadedBall(p, QPointF(36, 18), 8, ProtonRed);
  ShadedBall(p, QPointF(24, 30), 8, ProtonRed);
  return logo;
}

QPixmap ExitDoorIcon() {
  QPixmap icon = Transparent(16, 15);
  QPainter p(&icon);
  p.setPen(QColor(60, 40, 20));
  p.setBrush(QColor(150, 100, 50));
  p.drawRect(1, 0, 8, 14);  // door frame
  p.setBrush(QColor(200, 150, 90));
  p.drawPolygon(QPolygon({{1, 0}, {6, 2}, {6, 14}, {1, 14}}));  // the door, swung open
  p.setPen(QColor(230, 200, 0));
  p.drawPoint(5, 8);  // handle
  p.setPen(QPen(QColor(0, 130, 0), 2));
  p.drawLine(9, 7, 15, 7);  // arrow out
  p.drawLine(12, 4, 15, 7);
  p.drawLine(12, 10, 15, 7);
  return icon;
}

QPixmap HelpBookIcon() {
  QPixmap icon = Transparent(19, 19);
  QPainter p(&icon);
  p.setPen(QColor(20, 20, 90));
  p.setBrush(QColor(40, 70, 170));
  p.drawRect(3, 1, 13, 16);  // cover
  p.setBrush(QColor(240, 240, 225));
  p.drawRect(3, 15, 13, 2);                     // pages
  // Painted after the pages so that it covers their left end too.
  p.fillRect(3, 1, 2, 16, QColor(20, 30, 90));  // spine
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(255, 230, 60));
  p.drawText(QRect(5, 1, 11, 14), Qt::AlignCenter, QStringLiteral("?"));
  return icon;
}

QPixmap InfoIcon() {
  QPixmap icon = Transparent(14, 14);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blue(20, 60, 200);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  p.drawEllipse(QPointF(7, 2.5), 1.8, 1.8);  // dot
  p.drawRect(QRectF(5.5, 5, 3, 7));          // stem
  p.drawRect(QRectF(4, 5, 3, 1.5));          // serif left at the top
  p.drawRect(QRectF(4, 11.5, 6, 1.5));       // foot
  return icon;
}

QImage LayoutSnapshot() {
  QImage image(106, 106, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawSnapshot(p, QRectF(0, 0, 106, 106));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::red, 2));
  // ShadedBall leaves its last gradient as the brush, which would fill the frame and hide the
  // picture.
  p.setBrush(Qt::NoBrush);
  // A 2-pixel line centred on 1 and 105 covers the outermost two pixels on each side of the 106.
  p.drawRect(1, 1, 104, 104);
  return image;
}

}  // namespace protarion
