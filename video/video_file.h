// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a video is written into, so that what is on the disk always plays. The muxer's bytes
// are held in memory and go to the disk as a whole at each Commit (after an MP4's fragment, a
// WebM's cluster, a GIF's frame): a write that fails (a full disk, a stick pulled) leaves the
// file cut back to its last whole commit, and nothing more is written to it.
// The file is made new and without a name in the video's folder (O_TMPFILE); its first playable
// commit links it as "NAME.unfinished.EXT" beside the video ("NAME.unfinished-2.EXT" and so on when
// that name is taken: an existing file or link is never followed nor replaced), and Keep renames
// it to the video's name. So a run or recording killed at any moment leaves at most an unfinished
// file that plays up to its last commit, and one that kept nothing leaves nothing. A file system
// without O_TMPFILE gets the unfinished name at once (O_EXCL | O_NOFOLLOW).
#include <string>
#include <vector>

struct AVIOContext;

namespace protarion {

class VideoFile {
 public:
  VideoFile() = default;
  ~VideoFile();  // removes the file unless it was kept
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // Makes the file for the video `path`. Fails when the folder cannot take a new file, or when
  // `path` exists and is neither a plain file nor a link (a device, a folder).
  bool Create(const std::string& path, std::string& error);
  // Where the muxer writes (seekable).
  AVIOContext* Io() const { return io_; }
  // Puts on the disk, in one write, all the muxer wrote since the last commit; links the file's
  // unfinished name once `playable` (what is on the disk shows a frame).
  bool Commit(std::string& error, bool playable = true);
  // The bytes on the disk, every one of them from a whole commit.
  long long Committed() const { return committed_; }
  // Commits what is left, waits until it is on the disk and gives the file the video's name.
  bool Keep(std::string& error);
  // The name the file has until it is kept; empty while it has none.
  const std::string& UnfinishedPath() const { return unfinished_; }

 private:
  static int WriteCallback(void* opaque, uint8_t* bytes, int size);
  static int64_t SeekCallback(void* opaque, int64_t offset, int whence);
  bool Name(std::string& error);
  bool WritePending(std::string& error);
  void Remove();

  std::string path_;
  std::string unfinished_;
  int fd_ = -1;
  bool nameless_ = false;
  AVIOContext* io_ = nullptr;
  std::vector<uint8_t> pending_;  // written by the muxer since the last commit
  long long pendingAt_ = 0;       // where pending_ goes in the file
  long long committed_ = 0;       // the file's end after the last whole commit
  std::string failure_;           // once set, nothing more is written
  bool kept_ = false;
};

}  // namespace protarion
