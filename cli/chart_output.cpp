#include "chart_output.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "canvas.h"
#include "history_chart.h"

namespace protarion {

bool WriteChartPng(std::FILE* file, int32_t width, int32_t height, int32_t yMax) {
  // Text needs fonts, and fonts need an application; no display is needed.
  std::unique_ptr<QGuiApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "protarion-sim";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  Canvas chart(width, height);
  DrawHistoryChart(chart, yMax);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!chart.Bitmap().save(&buffer, "PNG")) return false;
  return std::fwrite(png.constData(), 1, static_cast<size_t>(png.size()), file) ==
         static_cast<size_t>(png.size());
}

}  // namespace protarion
