/*
 * Finds an effect's particle system by name, the first match winning; the returned reference
 * points into Fxs.
 */
#include <rimoutils/FxBase.h>

#include <stdexcept>

namespace RimoUtils {

const std::string& FxBase::Get(const std::string& key) const {
    for (const Fx& fx : Fxs) {
        if (fx.Name == key) {
            return fx.ParticleSystem;
        }
    }
    throw std::runtime_error("[FxBase] Can't find FX with name: " + key);
}

}  // namespace RimoUtils
