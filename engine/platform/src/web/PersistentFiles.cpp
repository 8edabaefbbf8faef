#include <engine/platform/PersistentFiles.h>

#include <emscripten.h>
#include <emscripten/threading.h>

namespace engine::platform {

// The page's doorzoneSync writes the file system's IndexedDB mount back, one write at a time; it runs on
// the browser's main thread, where the file system lives, whichever thread wrote.
void PersistentFilesChanged() {
    // clang-format off
    MAIN_THREAD_ASYNC_EM_ASM({
        if (typeof Module.doorzoneSync === "function") Module.doorzoneSync();
    });
    // clang-format on
}

}  // namespace engine::platform
