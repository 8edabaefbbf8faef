#pragma once

#include <dlfcn.h>

#include <string>

namespace engine::core {

// Binds `fn` to `symbol` of a library opened with dlopen (loaded on first use rather than linked); the first
// symbol the library lacks is kept in `missing`.
template <typename Fn>
void BindSymbol(void* library, const char* symbol, Fn& fn, std::string& missing) {
    fn = reinterpret_cast<Fn>(dlsym(library, symbol));
    if (fn == nullptr && missing.empty()) {
        missing = symbol;
    }
}

}  // namespace engine::core
