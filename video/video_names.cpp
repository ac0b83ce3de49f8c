// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_names.h"

namespace protarion {

// Derives a video's folder and its unfinished name from the path's text alone, without touching
// the disk.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string UnfinishedName(const std::string& path, int n) {
  // Searching for the slash too keeps a folder's dot out: "a.b/clip" becomes
  // "a.b/clip.unfinished".
  const size_t dot = path.find_last_of("./");
  const size_t at = dot != std::string::npos && path[dot] == '.' ? dot : path.size();
  const std::string mark = n <= 1 ? ".unfinished" : ".unfinished-" + std::to_string(n);
  return path.substr(0, at) + mark + path.substr(at);
}

}  // namespace protarion
