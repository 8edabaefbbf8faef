/*
 * Provides one shared logger that writes to stderr, and a capture object that records what is
 * logged during its lifetime. The capture adds its own sink to that logger and removes it again on
 * destruction; queries work on a copy of the recorded entries.
 */
#include <engine/core/Log.h>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine::core {

spdlog::logger& Log() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        // Reuses a registered logger, because spdlog throws when the same name is created twice.
        if (auto existing = spdlog::get("doorzone")) {
            return existing;
        }
        return spdlog::stderr_color_mt("doorzone");
    }();
    return *logger;
}

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    struct Entry {
        spdlog::level::level_enum level;
        std::string text;
    };
    std::vector<Entry> entries;

    std::vector<Entry> Snapshot() {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries.clear();
    }

  protected:
    // base_sink already holds mutex_ here, so locking it again would deadlock. The payload is only
    // a view and must be copied.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        entries.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> texts;
    for (auto& entry : sink_->Snapshot()) {
        texts.push_back(entry.text);
    }
    return texts;
}

// The level is a minimum: asking for warn also matches an error with that text.
bool LogCapture::Contains(std::string_view text, spdlog::level::level_enum level) const {
    const auto entries = sink_->Snapshot();
    return std::any_of(entries.begin(), entries.end(), [&](const Sink::Entry& entry) {
        return entry.level >= level && entry.text.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace engine::core
