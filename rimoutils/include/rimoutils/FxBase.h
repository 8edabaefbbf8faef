#pragma once

#include <string>
#include <vector>

#include <engine/di/Injection.h>

namespace RimoUtils {

// The effect kinds a pool would serve.
enum class EFxType { ArrowTrail = 0 };

// A catalogue of particle-effect templates by name.
class IFxBase {
  public:
    virtual ~IFxBase() = default;
    // The template name of the first entry named key (exact case). Throws std::runtime_error
    // "[FxBase] Can't find FX with name: <key>" when none is.
    virtual const std::string& Get(const std::string& key) const = 0;
};

class FxBase final : public IFxBase {
  public:
    using Interfaces = engine::di::Interfaces<IFxBase>;

    struct Fx {
        std::string Name;
        // The engine template that builds the effect.
        std::string ParticleSystem;
    };

    FxBase() = default;
    explicit FxBase(std::vector<Fx> entries) : Fxs(std::move(entries)) {}

    std::vector<Fx> Fxs;

    const std::string& Get(const std::string& key) const override;
};

}  // namespace RimoUtils
