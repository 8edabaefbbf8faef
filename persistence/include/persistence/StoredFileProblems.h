#pragma once

#include <string>
#include <vector>

namespace doorzone {

// The stored files this run found but could not use (unreadable, unparsable, a link), so that a screen can
// tell the player once that the game plays on defaults. The stores report; the log has the details.
// Process-wide and thread-safe.
class StoredFileProblems {
  public:
    // Notes path (once, however often it is reported).
    static void Report(const std::string& path);
    // Every path reported since the start of the process or the last Clear, in the order first reported.
    static std::vector<std::string> Reported();
    static void Clear();
};

}  // namespace doorzone
