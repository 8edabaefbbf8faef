#pragma once

#include <engine/di/DiContainer.h>

namespace doorzone {

// Bindings of the progress record and its store.
class CommonPlayerDataInstaller {
  public:
    static constexpr const char* kFileName = "commonPlayerData";

    // InstallDao, then ICommonPlayerDataService<CommonPlayerData> as a single CommonPlayerDataService.
    static void InstallServices(engine::di::DiContainer& container);
    // IDao<CommonPlayerData> as a LocalStorageDao made anew for each consumer, on "commonPlayerData".
    static void InstallDao(engine::di::DiContainer& container);
};

}  // namespace doorzone
