#include "chart_output.h"

#include <QBuffer>
#include <string>

#include "canvas.h"
#include "headless_gui.h"
#include "history_chart.h"

namespace protarion {

bool WriteChartPng(std::FILE* file, int32_t width, int32_t height, int32_t yMax, std::string& error) {
  // A picture too large for the memory would only draw nothing, warning at every line.
  Canvas chart(width, height);
  if (chart.Bitmap().isNull()) {
    error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
            " picture: not enough memory";
    return false;
  }
  const HeadlessGui gui;
  DrawHistoryChart(chart, yMax);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!chart.Bitmap().save(&buffer, "PNG")) {
    error = "the PNG encoder failed";
    return false;
  }
  if (std::fwrite(png.constData(), 1, static_cast<size_t>(png.size()), file) !=
      static_cast<size_t>(png.size())) {
    error = "the file could not be written";
    return false;
  }
  return true;
}

}  // namespace protarion
