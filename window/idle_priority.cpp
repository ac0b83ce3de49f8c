#include "idle_priority.h"

#include <sched.h>
#include <sys/resource.h>

namespace protarion {

void LowerToIdlePriority() {
  sched_param param{};
  param.sched_priority = 0;
  if (sched_setscheduler(0, SCHED_IDLE, &param) == 0) return;
  setpriority(PRIO_PROCESS, 0, 19);
}

}  // namespace protarion
