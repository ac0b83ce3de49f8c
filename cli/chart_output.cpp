// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_output.h"

#include <QByteArray>

#include "canvas.h"
#include "headless_gui.h"
#include "history_chart.h"
#include "pending_file.h"

namespace protarion {

ChartPicture::ChartPicture() = default;
ChartPicture::~ChartPicture() = default;

bool ChartPicture::Prepare(int32_t width, int32_t height, std::string& error) {
  // A picture too large for the memory would only draw nothing, warning at every line.
  chart_ = std::make_unique<Canvas>(width, height);
  if (!chart_->Bitmap().isNull()) return true;
  error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture: not enough memory";
  return false;
}

bool ChartPicture::Write(PendingFile& file, int32_t yMax, std::string& error) {
  const HeadlessGui gui;
  DrawHistoryChart(*chart_, yMax);
  QByteArray png;
  if (!EncodePng(chart_->Bitmap(), png)) {
    error = "the PNG encoder failed";
    return false;
  }
  return file.Write(png.constData(), static_cast<size_t>(png.size()), error);
}

}  // namespace protarion
