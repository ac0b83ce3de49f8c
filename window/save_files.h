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
// chart image when both atom images are hidden.
const QImage& ShownPicture(const std::array<ImageControl*, 2>& atomImages, const ImageControl& chart);

// Writes a file's contents to the device; returns an empty text, or why it failed.
using WriteStep = std::function<QString(QIODevice&)>;

// Writes the file through a temporary beside it that replaces it only once write has succeeded,
// so a failure leaves no half-written file and keeps an older one. Returns the system's reason
// when it fails, an empty text when it succeeded.
QString WriteWholeFile(const QString& path, const WriteStep& write);
QString WritePng(const QString& path, const QImage& image);
QString WriteText(const QString& path, const std::string& text);

// "<folder>/<stem>-<yyyy-MM-dd>-<HHmmss>.<suffix>" in the user's folder of that kind (the home
// folder when there is none).
QString SuggestedPath(QStandardPaths::StandardLocation folder, const QString& stem, const QString& suffix,
                      const QDateTime& now);

}  // namespace protarion
