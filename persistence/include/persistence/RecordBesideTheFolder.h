#pragma once

#include <string>

namespace doorzone {

// Earlier versions kept the synchronous store's records beside the data folder ("/x/files" followed by
// "commonPlayerData" is "/x/filescommonPlayerData"); the folder's text now ends with a separator, so the
// same concatenation lands inside it. This moves a record found at the old place into the folder (logged;
// once, since the old place is then empty). A record already inside is never replaced: the one from beside
// then joins it as "<name>.beside" (".beside.2", ...). Failures are logged and leave both where they are.
// Does nothing unless folder ends with a separator (and is not the root).
void MoveInRecordBesideTheFolder(const std::string& folder, const std::string& filename);

}  // namespace doorzone
