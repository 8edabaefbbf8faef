/*
 * Books a won level into the saved player data: money times multiplier is added to the total, the
 * level goes up by one, and the result is saved.
 */
#include <ecs/game/systems/WinSettlement.h>

#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>
#include <persistence/CommonPlayerData.h>
#include <persistence/ICommonPlayerDataService.h>

#include <algorithm>
#include <limits>

namespace doorzone {

void WinSettlement::Settle(CommonPlayerData& data, std::int32_t money, std::int32_t multiplier) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The sum is formed in 64 bits, where it cannot overflow, and then clamped. A total of
    // 2147483600 plus 50 times 2 ends at 2147483647 instead of wrapping to a negative number.
    const std::int64_t total = static_cast<std::int64_t>(data.TotalMoney) +
                               static_cast<std::int64_t>(money) * static_cast<std::int64_t>(multiplier);
    data.TotalMoney = static_cast<std::int32_t>(std::clamp(total, lo, hi));
    data.Level = data.Level == std::numeric_limits<std::int32_t>::max() ? data.Level : data.Level + 1;
}

void WinSettlement::Apply(engine::ecs::World& world, ICommonPlayerDataService<CommonPlayerData>& playerData) {
    std::int32_t money = 0;
    std::int32_t multiplier = 0;
    const engine::ecs::Entity player = EcsExtensions::GetEntity<PlayerComponent>(world);
    // Without a player both factors stay 0: the total is unchanged, but the level still advances
    // and is saved.
    if (!player.IsNull()) {
        money = world.GetOrAdd<MoneyComponent>(player).Value;
        multiplier = world.GetOrAdd<XComponent>(player).Value;
    }
    CommonPlayerData& data = playerData.GetData();
    Settle(data, money, multiplier);
    playerData.Save(data);
}

}  // namespace doorzone
