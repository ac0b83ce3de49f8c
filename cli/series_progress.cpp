// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_progress.h"

#include <unistd.h>

namespace protarion {

// Builds the progress text and keeps it on one terminal line. Finished returns to the line's
// start, overwrites it and leaves its unpadded length in shown_, from which the next call pads and
// the destructor blanks the line.
std::string SeriesProgressText(int64_t done, int64_t total, std::chrono::milliseconds elapsed) {
  std::string text =
      "series: " + std::to_string(done) + " runs done, " + std::to_string(total - done) + " left";
  if (done > 0 && done < total) {
    // Milliseconds per run so far times the runs left, rounded up to a second by the 999: 3 of 10
    // runs after 4000 ms give 9333 ms, shown as 0:10. The condition above keeps done from being
    // zero here.
    const int64_t seconds = (elapsed.count() * (total - done) / done + 999) / 1000;
    const std::string ss = std::to_string(seconds % 60);
    text += ", about " + std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss + " to go";
  }
  return text;
}

SeriesProgress::SeriesProgress(std::FILE* err, int64_t total)
    : err_(fileno(err) >= 0 && isatty(fileno(err)) ? err : nullptr), total_(total) {}

SeriesProgress::~SeriesProgress() {
  if (err_ == nullptr || shown_ == 0) return;
  std::fprintf(err_, "\r%s\r", std::string(shown_, ' ').c_str());
  std::fflush(err_);
}

void SeriesProgress::Finished(int64_t done) {
  if (err_ == nullptr) return;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  std::string line = SeriesProgressText(done, total_, elapsed);
  const size_t length = line.size();
  // Blanks over what is left of a longer line before.
  if (length < shown_) line += std::string(shown_ - length, ' ');
  std::fprintf(err_, "\r%s", line.c_str());
  std::fflush(err_);
  shown_ = length;
}

}  // namespace protarion
