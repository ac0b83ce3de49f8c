// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The population chart of a headless run, as the window would show it after the run.
#include <cstdint>
#include <memory>
#include <string>

namespace protarion {

class Canvas;
class PendingFile;

class ChartPicture {
 public:
  ChartPicture();
  ~ChartPicture();
  ChartPicture(const ChartPicture&) = delete;
  ChartPicture& operator=(const ChartPicture&) = delete;

  // Makes the width x height picture before the run, so that one too large for the memory fails
  // before the first frame. On failure says why in one line.
  bool Prepare(int32_t width, int32_t height, std::string& error);
  // Draws the chart of the stored history, its y axis reaching yMax, and writes it to file as PNG.
  // Brings up a window-less toolkit for as long as the drawing takes.
  bool Write(PendingFile& file, int32_t yMax, std::string& error);

 private:
  std::unique_ptr<Canvas> chart_;
};

}  // namespace protarion
