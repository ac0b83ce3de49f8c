// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_frames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "headless_gui.h"
#include "output_clash.h"
#include "pending_file.h"

namespace protarion {

PngFrames::PngFrames(std::string folder, int64_t every) : folder_(std::move(folder)), every_(every) {}

PngFrames::~PngFrames() {
  if (!kept_) RemoveMadeFolder();
}

bool PngFrames::Prepare(std::string& error) {
  // Only the folder itself is made, as mkdir does: a mistyped parent is an error, not a new tree.
  if (mkdir(folder_.c_str(), 0777) == 0) {
    madeFolder_ = true;
  } else if (errno != EEXIST) {
    error = "cannot make the folder '" + folder_ + "': " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || access(folder_.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write into the folder '" + folder_ + "'";
    return false;
  }
  return true;
}

bool PngFrames::SaveIfDue(int64_t frameNumber, const QImage& picture, std::string& error) {
  if (frameNumber % every_ != 0) return true;
  const std::string name = FrameFileName(frameNumber);
  const std::string path = (std::filesystem::path(folder_) / name).string();
  // Encoded in memory first, so that a failing write is reported once, by us, with its reason.
  QByteArray png;
  std::string why = "the PNG encoder failed";
  PendingFile file;
  if (EncodePng(picture, png) && file.Open(path, why) && file.Write(png.constData(), png.size(), why) &&
      file.Commit(why)) {
    written_.insert(name);
    return true;
  }
  error = "cannot write '" + path + "': " + why;
  return false;
}

void PngFrames::RemoveMadeFolder() {
  if (!madeFolder_) return;
  // The iterator's error-code forms only: a destructor must not throw, and a folder that cannot be
  // read to its end may hold someone else's files, so it stays.
  std::error_code failed;
  for (std::filesystem::directory_iterator entry(folder_, failed), end; !failed && entry != end;
       entry.increment(failed)) {
    if (written_.count(entry->path().filename().string()) == 0) return;  // someone else's file
  }
  if (failed) return;
  for (const std::string& name : written_) std::filesystem::remove(std::filesystem::path(folder_) / name, failed);
  std::filesystem::remove(folder_, failed);
}

}  // namespace protarion
