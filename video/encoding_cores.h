// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which processors a recording's encoding runs on. While the window records, the encoding of the
// kept frames is confined to one processor, so that the animation always finds another one free:
// the whole window runs in the idle scheduling class, where a waking thread does not take the
// processor from a running one, so a codec busy on every processor would keep the animation
// waiting for the scheduler's tick at each of its wake-ups. Once the recording ends, the encoding
// may use them all. Each recording's threads carry its name ("video N"), given to the caller while
// it is confined and taken over by every thread started from there, so that releasing one
// recording's threads leaves another's confined.
#include <sched.h>

#include <string>

namespace protarion {

// The processors the calling thread may use, or, while an EncodingCores confines it, those it had
// before: what a codec opened there may take once the recording ends. Not the machine's count: a
// program limited to some processors (taskset, a container) gets threads for those only.
int UsableProcessors();

class EncodingCores {
 public:
  EncodingCores();
  // What this recording's threads are named; a thread that names itself should take it.
  const std::string& Name() const { return name_; }
  // Confines the calling thread, and so every thread it starts from here on, to one processor of
  // those it may use (the last one); with a single processor, nothing changes.
  void ConfineCaller();
  // Gives the calling thread its processors back; the threads it started stay confined.
  void ReleaseCaller();
  // Gives every thread of this recording still confined (those started while confined, and
  // theirs) all the processors the caller had.
  void ReleaseAll();

 private:
  std::string name_;
  char callerName_[16] = {};
  bool confined_ = false;
  cpu_set_t all_{};
  cpu_set_t one_{};
};

}  // namespace protarion
