// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The flashes in frames of protarion-sim --png, by both readings of tests/flashes/flash_count.h:
//   protarion-flashes FOLDER [FPS]   (FOLDER/frame-NNNNNN.png; FPS 60 unless given)
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "flash_count.h"

// Feeds the folder's frames in name order to one FlashCount, then prints both readings on one
// line; bad arguments, too few frames or an unfit image end it with status 2 before that.
int main(int argc, char* argv[]) {
  const int fps = argc == 3 ? std::atoi(argv[2]) : 60;
  // atoi gives 0 for text without a leading number, so "abc" is refused here, while "60x" passes
  // as 60.
  if (argc < 2 || argc > 3 || fps < 1) {
    std::fprintf(stderr, "usage: protarion-flashes FOLDER [FPS]\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Order in time rests on the zero padding: unpadded, frame-10 would sort before frame-9.
  const QStringList names = folder.entryList({QStringLiteral("frame-*.png")}, QDir::Files, QDir::Name);
  if (names.size() < 2) {
    std::fprintf(stderr, "protarion-flashes: %s holds fewer than two frames\n", argv[1]);
    return 2;
  }
  protarion::testing::FlashCount count(fps);
  QSize size;
  for (const QString& name : names) {
    const QImage frame(folder.filePath(name));
    // A default QSize is invalid, so the first frame sets the size the others must match.
    if (frame.isNull() || (size.isValid() && frame.size() != size)) {
      std::fprintf(stderr, "protarion-flashes: %s is no frame of the series\n", qPrintable(name));
      return 2;
    }
    size = frame.size();
    count.Add(frame);
  }
  const auto area = count.Area(), pixels = count.Pixels();
  std::printf("%lld frames at %d fps: area: most in any second %d, %.2f a second; pixels: most in any second %d, %.2f a second\n",
              static_cast<long long>(names.size()), fps, area.mostInAnySecond, area.perSecond,
              pixels.mostInAnySecond, pixels.perSecond);
  return 0;
}
