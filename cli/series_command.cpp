// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_command.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "headless_gui.h"
#include "pending_file.h"
#include "run_pool.h"
#include "series_chart.h"
#include "series_plan.h"
#include "series_progress.h"
#include "series_text.h"

namespace protarion {
namespace {

// Always returns false, so a caller can end an || chain with it and both report and fail in one
// expression.
bool Fail(std::FILE* err, const std::string& option, const std::string& path, const std::string& why) {
  std::fprintf(err, "protarion-sim: %s cannot write '%s': %s\n", option.c_str(), path.c_str(), why.c_str());
  return false;
}

bool WriteChart(const SimOptions& o, const SeriesChartContent& content, PendingFile& file, std::FILE* err) {
  // The picture is two pixels smaller each way than the given size, as the atom image is: a width
  // of 802 gives 800.
  const int32_t width = o.width - 2;
  const int32_t height = o.height - 2;
  std::string why;
  if (o.chartPath.ends_with(".svg")) {
    const std::string svg = SeriesChartSvg(width, height, content);
    return file.Write(svg.data(), svg.size(), why) || Fail(err, "--chart", o.chartPath, why);
  }
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return Fail(err, "--chart", o.chartPath, "not enough memory for the picture");
  // The chart is drawn straight into the image's memory. The row step is passed in pixels, hence
  // bytesPerLine over the 4 bytes of an ARGB32 pixel.
  DrawSeriesChart({reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, width, height},
                  content);
  QByteArray png;
  if (!EncodePng(image, png)) return Fail(err, "--chart", o.chartPath, "the PNG encoder failed");
  return file.Write(png.constData(), static_cast<size_t>(png.size()), why) ||
         Fail(err, "--chart", o.chartPath, why);
}

// An output that was not asked for (empty path) counts as success and leaves file unopened, so its
// Stream() stays null; RunSeriesCommand tests that to skip it.
bool Open(const std::string& path, const char* option, PendingFile& file, std::FILE* err) {
  std::string why;
  return path.empty() || file.Open(path, why) || Fail(err, option, path, why);
}

bool Commit(const std::string& path, const char* option, PendingFile& file, std::FILE* err) {
  std::string why;
  return path.empty() || file.Commit(why) || Fail(err, option, path, why);
}

}  // namespace

// Returns 0 on success, 1 when the runs or the standard output fail, and 2 when an output file
// does. A return before Commit lets the PendingFile destructors remove the temporary files.
int RunSeriesCommand(const SimOptions& o, std::FILE* out, std::FILE* err) {
  const std::vector<PlannedRun> all = SeriesRuns(o.seriesAtoms, o.seed, o.repeat);
  // The plan is made without regard to o.part and cut afterwards; share.end is exclusive.
  const RunRange share = ShareOf(static_cast<int64_t>(all.size()), o.part);
  const std::vector<PlannedRun> runs(all.begin() + share.begin, all.begin() + share.end);
  PendingFile summary;
  PendingFile chart;
  // Both files are opened before the first run, so an unwritable path costs no computing.
  if (!Open(o.summaryPath, "--summary", summary, err) || !Open(o.chartPath, "--chart", chart, err)) return 2;
  const SeriesSettings settings{o.width, o.height, o.frames, o.sampleEvery};
  SeriesChartContent curves{{}, o.frames, o.sampleEvery};
  std::fputs(SeriesTableHeader, out);
  if (summary.Stream() != nullptr) std::fputs(SeriesSummaryHeader, summary.Stream());
  PoolEvents events;
  events.deliver = [&](const RunOutcome& run) {
    std::fputs(SeriesTableRows(run, settings).c_str(), out);
    // The result of fputs is not checked here: a failed write sets the stream's error flag, which
    // Commit tests.
    if (summary.Stream() != nullptr) std::fputs(SeriesSummaryRow(run, settings).c_str(), summary.Stream());
    if (chart.Stream() != nullptr) {
      // Point 0 is the starting count and sample k goes to point k + 1, so 3 samples make 4
      // points.
      SeriesCurve curve{run.planned.atoms, std::vector<int32_t>(run.samples.size() + 1, run.startHe4)};
      for (size_t k = 0; k < run.samples.size(); ++k) curve.he4[k + 1] = run.samples[k][3];
      curves.curves.push_back(std::move(curve));
    }
    return true;
  };
  std::string why;
  bool ran = false;
  {
    SeriesProgress progress(err, static_cast<int64_t>(runs.size()));
    events.finished = [&progress](int64_t done) { progress.Finished(done); };
    // No more workers than runs, but at least one: 8 jobs for 3 runs become 3, and an empty share
    // still gives 1.
    const int64_t jobs = std::min<int64_t>(o.jobs > 0 ? o.jobs : AvailableProcessors(),
                                           std::max<int64_t>(static_cast<int64_t>(runs.size()), 1));
    ran = RunInWorkers(runs, settings, static_cast<int32_t>(jobs), events, why);
  }
  if (!ran) {
    std::fprintf(err, "protarion-sim: %s\n", why.c_str());
    return 1;
  }
  // The chart is written before either file is committed, so a failure here leaves a regular
  // summary file's old contents in place too.
  if (chart.Stream() != nullptr && !WriteChart(o, curves, chart, err)) return 2;
  if (!Commit(o.summaryPath, "--summary", summary, err) || !Commit(o.chartPath, "--chart", chart, err))
    return 2;
  // Rows may still sit in the buffer, so only the flush shows whether they got out; ferror also
  // catches earlier failed writes. The files are already committed by now and stay.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fputs("protarion-sim: cannot write the standard output\n", err);
    return 1;
  }
  return 0;
}

}  // namespace protarion
