// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_clash.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "pending_file.h"

namespace protarion {

namespace {

namespace fs = std::filesystem;

// Where a name leads: an existing file by device and inode (so links and other spellings of the
// same file match), a file still to be made by its canonical path.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path canonical;

  bool operator==(const FileIdentity& other) const {
    if (exists != other.exists) return false;
    if (exists) return device == other.device && inode == other.inode;
    return canonical == other.canonical;
  }
};

fs::path Canonical(const fs::path& name) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(name, error), error);
  if (error) resolved = fs::absolute(name, error).lexically_normal();
  // "dir/" and "dir" are the same folder.
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

// Names are followed through symbolic links first, also dangling ones, which a write fills in.
FileIdentity Identify(const fs::path& name) {
  const fs::path written = FileWrittenThrough(name.string());
  FileIdentity id;
  struct stat info {};
  id.exists = stat(written.c_str(), &info) == 0;
  id.device = info.st_dev;
  id.inode = info.st_ino;
  id.canonical = Canonical(written);
  return id;
}

// Whether --png writes a frame of this file name in this run.
bool IsWrittenFrameName(const std::string& leaf, const SimOptions& o) {
  int64_t frame = 0;
  int length = 0;
  if (std::sscanf(leaf.c_str(), "frame-%" SCNd64 ".png%n", &frame, &length) != 1 ||
      static_cast<size_t>(length) != leaf.size() || frame < 1 || leaf != FrameFileName(frame)) {
    return false;
  }
  // Frames are numbered 1 .. frames * runs through all runs; that product may not fit.
  const bool made = o.frames > 0 && (frame - 1) / o.frames < o.runs;
  return made && frame % o.pictureEvery == 0;
}

struct NamedOutput {
  const char* option;
  const std::string* name;
};

}  // namespace

std::string FrameFileName(int64_t frame) {
  char name[40];
  std::snprintf(name, sizeof name, "frame-%06" PRId64 ".png", frame);
  return name;
}

std::optional<std::string> FindOutputClash(const SimOptions& o) {
  std::vector<NamedOutput> outputs;
  for (const NamedOutput candidate :
       {NamedOutput{"--state", &o.statePath}, NamedOutput{"--events", &o.eventsPath},
        NamedOutput{"--chart", &o.chartPath}, NamedOutput{"--history", &o.historyPath},
        NamedOutput{"--video", &o.videoPath}, NamedOutput{"--summary", &o.summaryPath}}) {
    if (!candidate.name->empty()) outputs.push_back(candidate);
  }
  for (size_t a = 0; a < outputs.size(); ++a) {
    for (size_t b = a + 1; b < outputs.size(); ++b) {
      if (Identify(*outputs[a].name) == Identify(*outputs[b].name)) {
        return std::string(outputs[a].option) + " and " + outputs[b].option + " name the same file '" +
               *outputs[b].name + "'";
      }
    }
  }
  if (o.pngFolder.empty()) return std::nullopt;
  const FileIdentity folder = Identify(o.pngFolder);
  for (const NamedOutput& output : outputs) {
    const fs::path resolved = Canonical(FileWrittenThrough(*output.name));
    if (IsWrittenFrameName(resolved.filename().string(), o) && Identify(resolved.parent_path()) == folder) {
      return std::string(output.option) + " '" + *output.name + "' is a frame file that --png writes";
    }
  }
  return std::nullopt;
}

}  // namespace protarion
