// The "commonPlayerData" and "playerSettings" files as their services load them. Contract: no crash; a
// rejected file gives the service's empty record and stays on disk untouched; an accepted one is the
// service's record, and saving it writes a file that loads back to the same record.
#include "FuzzSupport.h"

#include <persistence/CommonPlayerDataService.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/PlayerSettingsService.h>

namespace {

using namespace doorzone;

// The synchronous store appends the file name to the folder's text; a trailing separator keeps the files
// inside the scratch folder.
std::string Folder() {
    return fuzz::ScratchFolder().string() + "/";
}

template <class T, class Service>
void Check(const std::string& bytes, const std::string& name, const T& empty) {
    LocalStorageDao<T> dao(name, Folder());
    fuzz::WriteFile(dao.filePath(), bytes);
    const std::optional<T> loaded = dao.Load();
    FUZZ_CHECK(fuzz::ReadFile(dao.filePath()) == bytes);

    Service service(dao);
    T record;
    if constexpr (std::is_same_v<Service, PlayerSettingsService>) {
        service.Initialize();
    }
    record = service.GetData();
    FUZZ_CHECK(record == loaded.value_or(empty));
    if (!loaded) {
        return;
    }
    dao.Save(*loaded);
    const std::optional<T> again = dao.Load();
    FUZZ_CHECK(again.has_value() && *again == *loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    static_cast<void>(silenced);
    fuzz::ClearScratch();
    const std::string bytes(fuzz::AsText(data, size));
    Check<CommonPlayerData, CommonPlayerDataService>(bytes, "commonPlayerData", CommonPlayerData{});
    Check<PlayerSettings, PlayerSettingsService>(bytes, "playerSettings", PlayerSettingsService::NullState());
    return 0;
}
