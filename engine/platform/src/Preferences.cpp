/*
 * Keeps integers, floats and strings in one map in memory and stores them as a JSON file with a
 * section for each type. The constructor loads the file, setters only mark the map dirty, and Save
 * writes it when there are changes and saving is not held. A file that cannot be used is renamed
 * aside rather than lost; if even that fails, saving is blocked so the file is not overwritten.
 */
#include <engine/platform/Preferences.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include <engine/core/Log.h>
#include <engine/platform/DurableFile.h>
#include <engine/platform/JsonNesting.h>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Writes `text` to `path` so that a crash leaves either the old file or the new one, never a mix.
bool writeAtomically(const std::string& path, const std::string& text, std::string& error) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    try {
        DurableFile::Replace(path, text);
        return true;
    } catch (const FileError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

// With an empty path the values live in memory only, and Save reports success without writing.
Preferences::Preferences(std::string filePath) : filePath_(std::move(filePath)) {
    if (!filePath_.empty()) {
        load();
    }
}

// Takes the file whole or not at all: entries gather in a local map that replaces values_ only
// after every section has passed.
void Preferences::load() {
    std::string text;
    try {
        text = DurableFile::Read(filePath_);
    } catch (const FileError& e) {
        // A missing file is the normal first run and starts empty without a message.
        if (!DurableFile::IsAbsent(e.code())) {
            const std::string why = std::string("cannot be read (") + e.what() + ")";
            moveAside(why.c_str());
        }
        return;
    }
    // Done on the raw text, so the parser is never given deeper nesting.
    if (JsonNestingDepth(text) > kMaxStoredJsonDepth) {
        moveAside("nests deeper than a stored file may");
        return;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        moveAside("is not a JSON object");
        return;
    }
    std::map<std::string, Value> loaded;
    // Reads one section into the shared map. A missing section is fine, but a key that an earlier
    // section already holds, say "volume" under both ints and floats, fails the whole file.
    const auto section = [&](const char* name, auto&& accept) {
        const auto it = doc.find(name);
        if (it == doc.end()) {
            return true;
        }
        if (!it->is_object()) {
            return false;
        }
        for (const auto& [key, value] : it->items()) {
            if (loaded.contains(key) || !accept(key, value)) {
                return false;
            }
        }
        return true;
    };
    const bool ok =
        section("ints",
                [&](const std::string& key, const json& v) {
                    // The range is checked before narrowing: 2147483647 is kept, while 2147483648
                    // would not fit an int and fails the file.
                    if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                        v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                        return false;
                    }
                    loaded.emplace(key, static_cast<int>(v.get<std::int64_t>()));
                    return true;
                }) &&
        section("floats",
                [&](const std::string& key, const json& v) {
                    // Beyond the float range it would read as infinity, which a save cannot write back.
                    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
                        std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
                        return false;
                    }
                    // A whole number is welcome here too: 3 is loaded as 3.0f.
                    loaded.emplace(key, static_cast<float>(v.get<double>()));
                    return true;
                }) &&
        section("strings", [&](const std::string& key, const json& v) {
            if (!v.is_string()) {
                return false;
            }
            loaded.emplace(key, v.get<std::string>());
            return true;
        });
    if (!ok) {
        moveAside("holds values of the wrong kind");
        return;
    }
    values_ = std::move(loaded);
}

// Finds a free name so earlier copies are kept: with .corrupt and .corrupt.2 present, the file
// becomes .corrupt.3.
bool Preferences::moveAside(const char* why) {
    std::error_code ec;
    std::string aside = filePath_ + ".corrupt";
    for (int n = 2; DurableFile::Exists(aside) && n < 1000; ++n) {
        aside = filePath_ + ".corrupt." + std::to_string(n);
    }
    fs::rename(filePath_, aside, ec);
    if (ec) {
        // From now on Save refuses to write, as it would destroy the only copy of the user's data.
        saveBlocked_ = true;
        core::Log().error(
            "Preferences file '{}' {} and could not be moved aside ({}); using empty preferences "
            "and leaving the file untouched",
            filePath_, why, ec.message());
        return false;
    }
    core::Log().error("Preferences file '{}' {}; kept as '{}', using empty preferences", filePath_, why,
                      aside);
    return true;
}

// A key that holds another type counts as unset: after SetFloat("x", 1), GetInt("x", 7) returns 7.
// The other getters behave alike.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    // Replaces the old value whatever its type, so a key lives in one section only.
    values_[key] = value;
    dirty_ = true;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no infinity or NaN; one would be written as null, and the next load would reject
    // the whole file.
    if (!std::isfinite(value)) {
        core::Log().error("Preference '{}' not set: {} cannot be stored", key, value);
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an unknown key changes nothing, so it does not cause a write.
    if (values_.erase(key) > 0) {
        dirty_ = true;
    }
}

void Preferences::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

// Ends the hold and writes what has gathered. Calling it again is harmless, since Save skips an
// unchanged map.
bool Preferences::ReleaseSaves() {
    held_ = false;
    return Save();
}

bool Preferences::Save() {
    // True here means nothing failed, not that the file was written; during a hold the changes
    // stay dirty for later.
    if (filePath_.empty() || !dirty_ || held_) {
        return true;
    }
    if (saveBlocked_) {
        core::Log().error("Preferences not saved: '{}' could not be read and is left as it is", filePath_);
        return false;
    }
    json doc = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& entry : values_) {
        // A named reference, not a structured binding: clang before 16 cannot capture those.
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    doc["ints"][key] = v;
                } else if constexpr (std::is_same_v<T, float>) {
                    // A double holds every float exactly, so load gets the same float back.
                    doc["floats"][key] = static_cast<double>(v);
                } else {
                    doc["strings"][key] = v;
                }
            },
            entry.second);
    }
    // Invalid UTF-8 in a key or value is written as U+FFFD rather than failing the whole save.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!writeAtomically(filePath_, text, error)) {
        core::Log().error("Preferences not saved: {}", error);
        return false;
    }
    // Cleared only after a successful write, so a failed save is tried again by the next call.
    dirty_ = false;
    return true;
}

}  // namespace engine::platform
