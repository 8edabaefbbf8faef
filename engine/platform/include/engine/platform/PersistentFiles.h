#pragma once

namespace engine::platform {

// Call after files of the data folder were written (any thread). In a browser the data folder lives in
// memory and is copied back to the browser's own storage (IndexedDB) after each such call, coalesced; on
// the desktop the files already are on disk and this does nothing.
void PersistentFilesChanged();

}  // namespace engine::platform
