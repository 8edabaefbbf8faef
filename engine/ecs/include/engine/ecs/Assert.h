#pragma once

// Hot-path helpers that must fold into their callers for the per-entity calls to stay cheap.
#define ENGINE_ECS_HOT [[gnu::always_inline]] inline

// Checks for programmer errors: abort with a message in debug builds, compiled out with NDEBUG so that
// the caller's defined fallback runs instead.
#ifdef NDEBUG
#define ENGINE_ECS_ASSERT(condition, message) ((void)0)
#else
#include <cstdio>
#include <cstdlib>
#define ENGINE_ECS_ASSERT(condition, message)                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "engine::ecs assertion failed: %s (%s:%d)\n", message, __FILE__, __LINE__); \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
#endif
