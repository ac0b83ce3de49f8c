// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding_cores.h"

#include <dirent.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace protarion {
namespace {

// Narrows the calling thread's affinity mask to one processor and later widens it again, for that
// thread alone or for the threads started from it. ConfineCaller saves the old mask and name,
// which ReleaseCaller puts back; ReleaseAll uses the same saved mask and finds its threads by name
// and mask among the process's tasks.
std::atomic<int> recordings{0};
// Zero unless this thread is confined; a thread started from a confined one begins at zero and so
// counts its single processor.
thread_local int processorsBeforeConfining = 0;

std::string NameOfThread(long thread) {
  std::ifstream comm("/proc/self/task/" + std::to_string(thread) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

int UsableProcessors() {
  if (processorsBeforeConfining > 0) return processorsBeforeConfining;
  cpu_set_t set{};
  return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

// The remainder keeps the name within the 15 characters Linux allows a thread.
EncodingCores::EncodingCores() : name_("video " + std::to_string(++recordings % 1000)) {}

// On Linux, a thread id of 0 names the calling thread.
void EncodingCores::ConfineCaller() {
  if (confined_ || sched_getaffinity(0, sizeof all_, &all_) != 0 || CPU_COUNT(&all_) < 2) return;
  // Searches down from the highest id: a mask of 0, 1 and 3 gives 3.
  int last = CPU_SETSIZE - 1;
  while (!CPU_ISSET(last, &all_)) --last;
  CPU_ZERO(&one_);
  CPU_SET(last, &one_);
  confined_ = sched_setaffinity(0, sizeof one_, &one_) == 0;
  if (confined_) processorsBeforeConfining = CPU_COUNT(&all_);
  // Threads take their starter's name: the name tells this recording's threads from another's.
  if (confined_ && pthread_getname_np(pthread_self(), callerName_, sizeof callerName_) == 0) {
    pthread_setname_np(pthread_self(), name_.c_str());
  }
}

void EncodingCores::ReleaseCaller() {
  // confined_ stays set here because ReleaseAll still needs it; once ReleaseAll has cleared it,
  // this call does nothing.
  if (!confined_) return;
  sched_setaffinity(0, sizeof all_, &all_);
  processorsBeforeConfining = 0;
  if (callerName_[0] != '\0') pthread_setname_np(pthread_self(), callerName_);
}

void EncodingCores::ReleaseAll() {
  if (!confined_) return;
  confined_ = false;
  DIR* threads = opendir("/proc/self/task");
  if (threads == nullptr) return;
  while (const dirent* entry = readdir(threads)) {
    char* end = nullptr;
    const long thread = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || thread <= 0) continue;
    cpu_set_t now{};
    // Only this recording's threads still on the one processor.
    if (sched_getaffinity(pid_t(thread), sizeof now, &now) == 0 && CPU_EQUAL(&now, &one_) &&
        NameOfThread(thread) == name_) {
      sched_setaffinity(pid_t(thread), sizeof all_, &all_);
    }
  }
  closedir(threads);
}

}  // namespace protarion
