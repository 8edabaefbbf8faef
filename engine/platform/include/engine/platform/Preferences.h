#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine::platform {

// Key/value preferences (ints, floats, strings) kept in one JSON file, read once when opened and written
// atomically (temporary file, fsync, rename, fsync of the folder) by Save.
//
// A key holds one kind of value at a time: setting it with another kind replaces the old value, and a
// typed getter that finds another kind returns the caller's default. A file that cannot be parsed is
// logged, moved aside as "<file>.corrupt" (never overwritten: ".corrupt.2" and so on when taken) and
// replaced by empty preferences. Main thread only.
class Preferences {
  public:
    // Opens the file at `filePath` (missing is fine: empty preferences); an empty path keeps everything
    // in memory and Save does nothing.
    explicit Preferences(std::string filePath = {});

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Non-finite values cannot be stored in the file: they are refused with a logged error.
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed since the last write; false (and logged) when it could not.
    // While saves are held it writes nothing and answers true.
    bool Save();
    // Holds saves until ReleaseSaves: start-up makes several small saves on a fresh data folder, each with
    // its fsyncs, before the first frame is on screen.
    void HoldSaves() { held_ = true; }
    // Ends the hold and saves what changed meanwhile; that save's result.
    bool ReleaseSaves();
    bool savesHeld() const { return held_; }
    // True when values changed since they were last written.
    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return filePath_; }

  private:
    using Value = std::variant<int, float, std::string>;
    void load();
    bool moveAside(const char* why);

    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool held_ = false;
    // Set when the file could neither be read nor moved aside: writing would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace engine::platform
