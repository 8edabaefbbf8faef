#pragma once

#include <ecs/game/level/IPrefabsBase.h>
#include <ecs/game/level/Prefab.h>

#include <engine/di/Injection.h>

#include <vector>

namespace doorzone {

// The catalogue asset: an ordered list of named templates.
class PrefabsBase : public IPrefabsBase {
  public:
    using Interfaces = engine::di::Interfaces<IPrefabsBase>;

    std::vector<Prefab> prefabs;

    const std::string& Get(std::string_view prefabName) const override;
};

}  // namespace doorzone
