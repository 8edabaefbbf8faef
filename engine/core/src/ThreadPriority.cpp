#include <engine/core/ThreadPriority.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::core {

void LowerThisThreadPriority() {
    // Nice 19 rather than SCHED_IDLE: on a busy machine an idle-class thread may wait for a very long time,
    // and a save should still reach the disk. Lowering one's own priority needs no permission.
    static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19));
}

}  // namespace engine::core
