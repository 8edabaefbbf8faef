#pragma once

#include <string>

namespace doorzone {

// One entry of the template catalogue: the name entities ask for and the engine template it builds.
struct Prefab {
    std::string Name;
    std::string Template;
};

// A record holding one template; nothing in the game uses it.
struct PrefabVo {
    std::string Prefab;
};

}  // namespace doorzone
