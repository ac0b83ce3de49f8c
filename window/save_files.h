// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving what the window shows: the picture the picture area shows, files written whole or not
// at all, and the suggested file names. No dialogs here, so all of it runs in tests.
#include <QDateTime>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <array>
#include <functional>
#include <string>

class QIODevice;

namespace protarion {

class ImageControl;

// What the picture area shows: the topmost visible atom image (the one last presented), or the
// chart when both atom images are hidden.
const QImage& ShownPicture(const std::array<ImageControl*, 2>& atomImages, const QImage& chart);

// A picture as its last finished drawing left it. A drawing that serves messages between its steps
// would otherwise be seen half done by a handler run meanwhile (a save or a copy).
class FinishedPicture {
 public:
  // Runs draw, which draws picture anew from its first step to its last. Drawings may nest: one
  // can start and finish inside another's message serving.
  void Redraw(const QImage& picture, const std::function<void()>& draw);
  // The picture itself, or while a drawing goes on, as the last finished drawing left it.
  const QImage& Of(const QImage& picture) const { return drawing_ > 0 ? finished_ : picture; }

 private:
  int drawing_ = 0;
  QImage finished_;  // shares the picture's pixels until a drawing changes them
};

// Writes a file's contents to the device; returns an empty text, or why it failed.
using WriteStep = std::function<QString(QIODevice&)>;

// Writes the file through a temporary beside it that replaces it only once write has succeeded,
// so a failure leaves no half-written file and keeps an older one. Returns the system's reason
// when it fails, an empty text when it succeeded.
QString WriteWholeFile(const QString& path, const WriteStep& write);
QString WritePng(const QString& path, const QImage& image);
QString WriteText(const QString& path, const std::string& text);

// "<folder>/<stem>-<yyyy-MM-dd>-<HHmmss>.<suffix>", an absolute path, in the first folder of these
// that exists: the user's folder of that kind, the folder last saved to (empty: none), the home
// folder. A name in a missing folder could only fail.
QString SuggestedPath(QStandardPaths::StandardLocation folder, const QString& lastSavedFolder,
                      const QString& stem, const QString& suffix, const QDateTime& now);

}  // namespace protarion
