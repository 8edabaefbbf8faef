#pragma once

// The player's progress record and the services that keep it, as screens use them.
#include <persistence/CommonPlayerData.h>
#include <persistence/ICommonPlayerDataService.h>
#include <persistence/IGameDataManager.h>

namespace doorzone {

using IPlayerDataService = ICommonPlayerDataService<CommonPlayerData>;

}  // namespace doorzone
