/*
 * Hands the game's chosen ease to the tween engine as its default.
 */
#include <content/level/GameplayTuning.h>

#include <engine/tween/Tweens.h>

namespace doorzone {

void GameplayTuning::Apply() {
    engine::tween::SetDefaultEase(kDefaultEase);
}

}  // namespace doorzone
