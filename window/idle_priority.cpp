// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "idle_priority.h"

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "sound_thread.h"

namespace protarion {
namespace {

bool lowered = false;

// On Linux both calls act on the one thread a thread id names.
void LowerThread(pid_t thread) {
  sched_param param{};
  param.sched_priority = 0;
  if (sched_setscheduler(thread, SCHED_IDLE, &param) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 19);
}

// PROTARION_NORMAL_PRIORITY=1 keeps the process at normal priority: for tests whose window must
// make frames on a machine busy with other work, where the idle class would get no processor.
bool NormalPriorityAsked() {
  const char* value = std::getenv("PROTARION_NORMAL_PRIORITY");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

void LowerToIdlePriority() {
  if (NormalPriorityAsked()) return;
  lowered = true;
  LowerThread(0);  // the calling thread, even where the thread list cannot be read
  DIR* threads = opendir("/proc/self/task");
  if (threads == nullptr) return;
  while (const dirent* entry = readdir(threads)) {
    char* end = nullptr;
    const long thread = std::strtol(entry->d_name, &end, 10);
    // The sound thread alone keeps normal priority (sound_thread.h).
    if (end != entry->d_name && *end == '\0' && thread > 0 && thread != SoundThreadId())
      LowerThread(static_cast<pid_t>(thread));
  }
  closedir(threads);
}

void LowerNewThreadsToIdle() {
  if (lowered) LowerToIdlePriority();
}

}  // namespace protarion
