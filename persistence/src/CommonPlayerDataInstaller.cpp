/*
 * Registers the player data service as one shared instance, and the storage object behind it as a
 * transient that receives its file name as an extra constructor argument.
 */
#include <persistence/CommonPlayerDataInstaller.h>

#include <persistence/CommonPlayerDataService.h>
#include <persistence/LocalStorageDao.h>

#include <string>

namespace doorzone {

void CommonPlayerDataInstaller::InstallServices(engine::di::DiContainer& container) {
    InstallDao(container);
    container.Bind<ICommonPlayerDataService<CommonPlayerData>>().To<CommonPlayerDataService>().AsSingle();
}

void CommonPlayerDataInstaller::InstallDao(engine::di::DiContainer& container) {
    container.Bind<IDao<CommonPlayerData>>()
        .To<LocalStorageDao<CommonPlayerData>>()
        .AsTransient()
        .WithArguments(std::string(kFileName));
}

}  // namespace doorzone
