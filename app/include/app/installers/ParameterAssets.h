#pragma once

namespace doorzone {

// Parameter assets the project binds for designers; nothing reads them yet.
class ICommonParamsBase {
  public:
    virtual ~ICommonParamsBase() = default;
};
class CommonParamsBase : public ICommonParamsBase {};

class IGameConfig {
  public:
    virtual ~IGameConfig() = default;
};
class GameConfig : public IGameConfig {};

}  // namespace doorzone
