#pragma once

#include <string>
#include <string_view>

namespace doorzone {

// The template catalogue of the game scene.
class IPrefabsBase {
  public:
    virtual ~IPrefabsBase() = default;
    // The engine template of the first entry named `prefabName` (exact comparison, catalogue order). Throws
    // std::out_of_range "[PrefabsBase] Can't find prefab with name: <name>" when none is.
    virtual const std::string& Get(std::string_view prefabName) const = 0;
};

}  // namespace doorzone
