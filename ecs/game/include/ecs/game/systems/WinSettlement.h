#pragma once

#include <engine/ecs/World.h>

#include <cstdint>

namespace doorzone {

struct CommonPlayerData;
template <class T>
class ICommonPlayerDataService;

// The settlement of a won level, which the win window performs when it is shown.
class WinSettlement {
  public:
    // TotalMoney += money * multiplier (held at the largest int rather than wrapping to a negative total),
    // and the level goes up by one.
    static void Settle(CommonPlayerData& data, std::int32_t money, std::int32_t multiplier);

    // Settles the cached player record from the player entity's MoneyComponent and XComponent (0 when the
    // player has none) and saves it. The level snapshot is not written.
    static void Apply(engine::ecs::World& world, ICommonPlayerDataService<CommonPlayerData>& playerData);
};

}  // namespace doorzone
