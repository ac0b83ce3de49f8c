// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon for the desktop's hicolor theme from the window's own icon drawing:
//   make_icons OUTDIR NAME SIZE...
// makes OUTDIR/scalable/apps/NAME.svg and OUTDIR/<N>x<N>/apps/NAME.png for each SIZE N.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "pictures.h"

namespace {

constexpr int SvgSize = 64;  // the size the window's icon is drawn at

bool MakeFolder(const QString& path) {
  if (QDir().mkpath(path)) return true;
  std::fprintf(stderr, "make_icons: cannot create %s\n", qPrintable(path));
  return false;
}

bool WriteSvg(const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(SvgSize, SvgSize));
  svg.setViewBox(QRect(0, 0, SvgSize, SvgSize));
  svg.setTitle(QStringLiteral("Protarion"));
  svg.setDescription(QStringLiteral("Protons and neutrons of the proton-proton chain"));
  QPainter painter;
  if (!painter.begin(&svg)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
    return false;
  }
  protarion::DrawProgramIcon(painter, QRectF(0, 0, SvgSize, SvgSize));
  return painter.end();
}

bool WritePng(const QString& path, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    protarion::DrawProgramIcon(painter, QRectF(0, 0, size, size));
  }
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons OUTDIR NAME SIZE...\n");
    return 2;
  }
  // Drawing needs the toolkit's fonts and pixmaps, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);

  const QString scalable = out + QStringLiteral("/scalable/apps");
  if (!MakeFolder(scalable) || !WriteSvg(scalable + '/' + name + QStringLiteral(".svg"))) return 1;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "make_icons: '%s' is no icon size\n", argv[i]);
      return 2;
    }
    const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
    if (!MakeFolder(folder) || !WritePng(folder + '/' + name + QStringLiteral(".png"), size)) return 1;
  }
  return 0;
}
