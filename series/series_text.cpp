// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_text.h"

#include <charconv>

namespace protarion {
namespace {

// Formats a finished run as comma-separated rows, one per sample or a single summary. Both row
// builders append field by field to one string through the helpers here, which write integers with
// to_chars and so ignore the locale. The order of the appends is the column order and must stay in
// step with the header strings.
void Append(std::string& text, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(digits, end);
}

void AppendCounts(std::string& text, const Counts& counts) {
  for (int32_t c : counts) {
    text += ',';
    Append(text, c);
  }
}

// Empty for -1.
void AppendFrame(std::string& text, int64_t frame) {
  text += ',';
  if (frame >= 0) Append(text, frame);
}

}  // namespace

std::string SeriesTableRows(const RunOutcome& run, const SeriesSettings& settings) {
  std::string text;
  text.reserve(run.samples.size() * 32);
  // The atoms and seed fields are the same in every row of a run, so they are formatted once.
  std::string start;
  Append(start, run.planned.atoms);
  start += ',';
  Append(start, run.planned.seed);
  start += ',';
  int64_t frame = 0;
  for (const Counts& counts : run.samples) {
    // Samples carry no frame number; it is rebuilt from their position, so they must be in order
    // without gaps.
    frame += settings.sampleEvery;
    text += start;
    Append(text, frame);
    AppendCounts(text, counts);
    text += '\n';
  }
  return text;
}

std::string SeriesSummaryRow(const RunOutcome& run, const SeriesSettings& settings) {
  std::string text;
  Append(text, run.planned.atoms);
  text += ',';
  Append(text, run.planned.seed);
  text += ',';
  Append(text, settings.frames);
  AppendCounts(text, run.last);
  AppendFrame(text, run.firstHe4Frame);
  AppendFrame(text, run.halfHFrame);
  text += ',';
  if (settings.frames > 0) {
    // In thousandths, rounded half up: made * 10^6 stays far within 64 bits (made <= 5005).
    const int64_t made = run.last[3] - run.startHe4;
    // Adding half the divisor before dividing rounds in integers. One He4 in 30000 frames gives
    // 2030000 / 60000 = 33 thousandths, written as 0.033 with one padding zero.
    const int64_t thousandths = (made * 1000000 * 2 + settings.frames) / (2 * settings.frames);
    Append(text, thousandths / 1000);
    text += '.';
    const int64_t fraction = thousandths % 1000;
    if (fraction < 100) text += '0';
    if (fraction < 10) text += '0';
    Append(text, fraction);
  }
  text += '\n';
  return text;
}

}  // namespace protarion
