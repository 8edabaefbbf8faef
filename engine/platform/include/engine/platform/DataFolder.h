#pragma once

#include <optional>
#include <string>

namespace engine::platform {

// Where the game keeps what outlives a run (saves, records, preferences).
//
// Chosen as: the --data-dir value if given, else $XDG_DATA_HOME/doorzone/data (when set to an absolute
// path), else $HOME/.local/share/doorzone/data. The text ends with exactly one separator: stores append
// file names to it directly ("/x/files/" + "commonPlayerData"), and the file lands inside the folder.
std::string ResolveDataFolder(const std::optional<std::string>& dataDirOption);

// Removes trailing separators ("/a/b//" -> "/a/b"); "/" stays "/" and "" stays "".
std::string TrimTrailingSeparators(std::string path);

}  // namespace engine::platform
