// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Counts general flashes in a series of frames as WCAG 2.3.1 defines them: a flash is a pair of
// opposing changes of relative luminance of 0.1 or more, the darker side below 0.8, over more than
// a quarter of a 341 x 256 pixel area (10 degrees of view at 1024 x 768), the flashes concurrent:
// each pixel's change up after one down (or down after up) ends a flash of that pixel at that
// frame, and an area flashes at a frame when more than a quarter of its pixels do. Every such area
// on a grid of 4 pixels is watched.
//   protarion-flashes FOLDER [FPS]   (FOLDER/frame-NNNNNN.png as protarion-sim --png writes them)
// Prints the most flashes any area had within any second, and the flashes per second of the area
// that had most over the whole series.
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr int AreaWidth = 341, AreaHeight = 256, Grid = 4;
constexpr double Change = 0.1, DarkerBelow = 0.8;

double Linear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::vector<double> LuminanceOf(const QImage& image) {
  static std::vector<double> table = [] {
    std::vector<double> t(256);
    for (int v = 0; v < 256; ++v) t[v] = Linear(v);
    return t;
  }();
  std::vector<double> l(size_t(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      l[size_t(y) * image.width() + x] = 0.2126 * table[qRed(p)] + 0.7152 * table[qGreen(p)] + 0.0722 * table[qBlue(p)];
    }
  return l;
}

// Summed-area table of the pixels that pass the test, one row and column of zeros first.
template <typename Test>
std::vector<int64_t> Summed(int w, int h, Test test) {
  std::vector<int64_t> s(size_t(w + 1) * (h + 1), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s[size_t(y + 1) * (w + 1) + x + 1] = (test(size_t(y) * w + x) ? 1 : 0) + s[size_t(y) * (w + 1) + x + 1] +
                                           s[size_t(y + 1) * (w + 1) + x] - s[size_t(y) * (w + 1) + x];
  return s;
}

int64_t Sum(const std::vector<int64_t>& s, int w, int x, int y, int aw, int ah) {
  const auto at = [&](int xx, int yy) { return s[size_t(yy) * (w + 1) + xx]; };
  return at(x + aw, y + ah) - at(x, y + ah) - at(x + aw, y) + at(x, y);
}

struct Area {
  int x, y;
  std::deque<int> flashes;  // frames of the flashes within the last second
  int most = 0, total = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: protarion-flashes FOLDER [FPS]\n");
    return 2;
  }
  const int fps = argc == 3 ? std::atoi(argv[2]) : 60;
  const QStringList names = QDir(QString::fromLocal8Bit(argv[1])).entryList({"frame-*.png"}, QDir::Files, QDir::Name);
  if (names.size() < 2 || fps < 1) {
    std::fprintf(stderr, "protarion-flashes: needs two frames or more and a rate from 1\n");
    return 2;
  }
  std::vector<double> before;
  std::vector<int8_t> pending;  // per pixel: +1 or -1, the change waiting for its opposite
  std::vector<Area> areas;
  int w = 0, h = 0, aw = 0, ah = 0;
  for (int k = 0; k < names.size(); ++k) {
    const QImage image(QDir(QString::fromLocal8Bit(argv[1])).filePath(names[k]));
    std::vector<double> now = LuminanceOf(image);
    if (k == 0) {
      w = image.width(), h = image.height();
      aw = std::min(AreaWidth, w), ah = std::min(AreaHeight, h);
      for (int y = 0; y + ah <= h; y += Grid)
        for (int x = 0; x + aw <= w; x += Grid) areas.push_back({x, y});
      before = std::move(now);
      continue;
    }
    const auto passes = [&](size_t p, int sign) {
      const double d = (now[p] - before[p]) * sign;
      return d >= Change && std::min(now[p], before[p]) < DarkerBelow;
    };
    if (pending.empty()) pending.assign(now.size(), 0);
    const auto flashed = Summed(w, h, [&](size_t p) {
      const int sign = passes(p, 1) ? 1 : passes(p, -1) ? -1 : 0;
      if (sign == 0) return false;
      if (pending[p] == -sign) {
        pending[p] = 0;
        return true;
      }
      pending[p] = static_cast<int8_t>(sign);
      return false;
    });
    const double quarter = aw * ah / 4.0;
    for (Area& a : areas) {
      if (Sum(flashed, w, a.x, a.y, aw, ah) > quarter) {
        a.flashes.push_back(k);
        ++a.total;
      }
      while (!a.flashes.empty() && a.flashes.front() <= k - fps) a.flashes.pop_front();
      a.most = std::max(a.most, static_cast<int>(a.flashes.size()));
    }
    before = std::move(now);
  }
  int most = 0, total = 0;
  for (const Area& a : areas) most = std::max(most, a.most), total = std::max(total, a.total);
  const double seconds = (names.size() - 1) / double(fps);
  std::printf("frames %lld, %.1f s at %d fps: most flashes in any second %d, flashes per second %.2f\n",
              static_cast<long long>(names.size()), seconds, fps, most, total / seconds);
  return 0;
}
