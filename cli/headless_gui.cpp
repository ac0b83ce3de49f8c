// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_gui.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

namespace protarion {
namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt's note that it made up a runtime folder says nothing about the pictures, and the runner's
// errors are one line each; everything else Qt says goes through.
void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  qtDefaultHandler(type, context, message);
}

int argc = 1;
char name[] = "protarion-sim";
char* argv[] = {name, nullptr};

}  // namespace

HeadlessGui::HeadlessGui() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qtDefaultHandler = qInstallMessageHandler(DropRuntimeFolderNote);
  application_ = std::make_unique<QGuiApplication>(argc, argv);
}

HeadlessGui::~HeadlessGui() {
  if (application_ == nullptr) return;
  application_.reset();
  qInstallMessageHandler(qtDefaultHandler);
}

bool EncodePng(const QImage& image, QByteArray& png) {
  png.clear();
  QBuffer buffer(&png);
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
}

}  // namespace protarion
