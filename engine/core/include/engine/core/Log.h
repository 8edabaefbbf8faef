#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// The engine's logger, named "doorzone"; created on first use, shared by every layer.
spdlog::logger& Log();

// Records every message logged through Log() while alive (tests use it to check that errors were reported).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Messages logged so far, formatted payload only, in order.
    std::vector<std::string> messages() const;
    // True when some message at `level` or above contains `text`.
    bool Contains(std::string_view text, spdlog::level::level_enum level = spdlog::level::trace) const;
    void Clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine::core
