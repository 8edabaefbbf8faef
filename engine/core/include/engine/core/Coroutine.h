#pragma once

// C++20 coroutine support types under one name: libc++ releases before 14 ship them only as the
// Coroutines TS (<experimental/coroutine>), which their compilers accept for C++20 coroutines too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::core::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::core::coro
#else
#include <experimental/coroutine>
namespace engine::core::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::core::coro
#endif
