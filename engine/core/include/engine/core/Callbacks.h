#pragma once

#include <engine/core/Log.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::core {

using CallbackId = std::uint64_t;

// An ordered list of callbacks. Safe to add or remove from inside a callback: an added callback first runs on
// the next Invoke, a removed one never runs again. A callback that throws is logged and the others still run.
template <class... Args>
class Callbacks {
  public:
    explicit Callbacks(std::string name = "callback") : name_(std::move(name)) {}

    // Appends `fn`; the id removes it again.
    CallbackId Add(std::function<void(Args...)> fn) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), false});
        entries_.push_back(entry);
        return entry->id;
    }
    // False when no callback has this id (already removed or never added).
    bool Remove(CallbackId id) {
        for (auto& entry : entries_) {
            if (entry->id == id && !entry->removed) {
                entry->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& entry : entries_) {
            entry->removed = true;
        }
        Compact();
    }
    // Calls every callback in the order added.
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = entries_[i];
            if (entry->removed) {
                continue;
            }
            try {
                entry->fn(args...);
            } catch (const std::exception& e) {
                Log().error("[Callbacks] {} failed: {}", name_, e.what());
            } catch (...) {
                Log().error("[Callbacks] {} failed with an unknown exception", name_);
            }
        }
        --depth_;
        Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) {
            n += entry->removed ? 0u : 1u;
        }
        return n;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        CallbackId id;
        std::function<void(Args...)> fn;
        bool removed;
    };
    void Compact() {
        if (depth_ > 0) {
            return;
        }
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }

    std::string name_;
    std::vector<std::shared_ptr<Entry>> entries_;
    CallbackId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine::core
