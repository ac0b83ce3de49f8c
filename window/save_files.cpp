// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "image_control.h"

namespace protarion {

// Chooses the picture on show and writes pictures or text to disk. The PNG and text writers hand
// their step to one shared routine built on QSaveFile, so the target file changes only when the
// commit succeeds; an empty string returned means success. The chosen picture is a reference,
// valid only as long as the bitmap or chart behind it.
const QImage& ShownPicture(const std::array<ImageControl*, 2>& atomImages, const QImage& chart) {
  // Image 1 lies above image 0.
  for (ImageControl* image : {atomImages[1], atomImages[0]})
    if (!image->isHidden()) return image->GetCanvas().Bitmap();
  return chart;
}

// Keeps the picture as it was before draw in finished_ while the pixels change. A nested call
// leaves that copy alone until its own draw is done, then updates it; only the outermost call
// clears it.
void FinishedPicture::Redraw(const QImage& picture, const std::function<void()>& draw) {
  if (drawing_++ == 0) finished_ = picture;
  draw();
  finished_ = picture;
  // Shared no longer than needed: the next drawing would copy the pixels for nothing.
  if (--drawing_ == 0) finished_ = QImage();
}

QString WriteWholeFile(const QString& path, const WriteStep& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (const QString writeError = write(file); !writeError.isEmpty()) {
    // The file's own error is the system's reason (a full disk); else the writer's.
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writeError;
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

QString WritePng(const QString& path, const QImage& image) {
  return WriteWholeFile(path, [&](QIODevice& device) {
    QImageWriter writer(&device, "png");
    return writer.write(image) ? QString() : writer.errorString();
  });
}

QString WriteText(const QString& path, const std::string& text) {
  return WriteWholeFile(path, [&](QIODevice& device) {
    const auto size = static_cast<qint64>(text.size());
    // A short write counts as a failure too; empty text passes, as 0 equals 0.
    return device.write(text.data(), size) == size ? QString() : device.errorString();
  });
}

QString SuggestedPath(QStandardPaths::StandardLocation folder, const QString& lastSavedFolder,
                      const QString& stem, const QString& suffix, const QDateTime& now) {
  QString directory = QDir::homePath();
  // The first candidate that exists as a folder wins, so lastSavedFolder counts only when the
  // standard one is missing; the home folder remains if neither exists.
  for (const QString& candidate : {QStandardPaths::writableLocation(folder), lastSavedFolder}) {
    if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
      directory = candidate;
      break;
    }
  }
  const QString name =
      QStringLiteral("%1-%2.%3").arg(stem, now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), suffix);
  return QDir::cleanPath(QDir(directory).absoluteFilePath(name));
}

}  // namespace protarion
