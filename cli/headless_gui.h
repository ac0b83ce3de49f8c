// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text and pictures need a GUI application (fonts); the runner draws without any display, so it
// brings one up on the offscreen platform only while pictures are being made.
#include <memory>

class QByteArray;
class QGuiApplication;
class QImage;

namespace protarion {

class HeadlessGui {
 public:
  // Starts an application unless the process already has one.
  HeadlessGui();
  ~HeadlessGui();
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

 private:
  std::unique_ptr<QGuiApplication> application_;
};

// The image as a PNG file's bytes; false when the encoder fails.
bool EncodePng(const QImage& image, QByteArray& png);

}  // namespace protarion
