/*
 * Serves synthesized clips by name, by resource path or through an audio base's callbacks, making
 * each on first request and caching it. The routes for known recipes end in Clips::Get, where a
 * slot's index is also the recipe's index in the combined list. A background thread can fill the
 * slots ahead of use, and requests may arrive meanwhile because both sides take the same slot
 * lock. Paths that match no recipe go to the ordinary resource loader.
 */
#include <content/audio/ProceduralSoundLibrary.h>

#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <content/audio/GameSounds.h>
#include <content/audio/ProceduralSounds.h>
#include <engine/core/Log.h>
#include <rimoutils/RimoAudio.h>

namespace doorzone {

namespace {

using Recipe = GameSounds::Recipe;

constexpr Recipe kRecipes[] = {
    {ProceduralSoundLibrary::kClick, RimoUtils::RimoAudio::kUiPath, ProceduralSounds::Click},
    {ProceduralSoundLibrary::kCoin, RimoUtils::RimoAudio::kFxPath, ProceduralSounds::Coin},
    {ProceduralSoundLibrary::kWhoosh, RimoUtils::RimoAudio::kFxPath, ProceduralSounds::Whoosh},
    {ProceduralSoundLibrary::kCrash, RimoUtils::RimoAudio::kFxPath, ProceduralSounds::Crash},
    {ProceduralSoundLibrary::kMusic, nullptr, ProceduralSounds::MusicLoop},
};

// The library's own clips, then the ride's.
const std::vector<Recipe>& AllRecipes() {
    // Built once, on first use, and unchanged afterwards, so indices stay valid and threads can
    // read it without a lock. If a name appeared twice, a lookup by name would find the library's
    // entry first.
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> recipes(std::begin(kRecipes), std::end(kRecipes));
        const auto game = GameSounds::Recipes();
        recipes.insert(recipes.end(), game.begin(), game.end());
        return recipes;
    }();
    return all;
}

}  // namespace

// One slot per recipe, each behind its own lock: a clip is made by whoever asks first while holding it, so a
// second asker waits for that clip only, and a synthesis that throws leaves the slot empty for a retry.
struct ProceduralSoundLibrary::Clips {
    struct Slot {
        std::mutex lock;
        engine::audio::AudioClipPtr clip;
    };

    Clips() : slots(AllRecipes().size()) {}

    // Sized once in the constructor and never grown: a slot holds a mutex and cannot be moved.
    std::vector<Slot> slots;

    engine::audio::AudioClipPtr Get(std::size_t index) {
        Slot& slot = slots[index];
        const std::scoped_lock guard(slot.lock);
        if (slot.clip == nullptr) {
            const Recipe& recipe = AllRecipes()[index];
            // Synthesis runs with the slot locked. The clip is stored only once complete, so no
            // caller sees a partial one.
            slot.clip = engine::audio::AudioClip::FromSamples(
                recipe.name, recipe.make(ProceduralSounds::kSampleRate), 1, ProceduralSounds::kSampleRate);
        }
        return slot.clip;
    }
};

// Shared ownership lets the callbacks from MakeAudioBase keep the slots alive after the library is
// gone.
ProceduralSoundLibrary::ProceduralSoundLibrary() : clips_(std::make_shared<Clips>()) {}

ProceduralSoundLibrary::~ProceduralSoundLibrary() {
    // Set before the join so the maker stops at its next clip; destruction then waits for at most
    // the clip in progress.
    stopping_ = true;
    if (maker_.joinable()) {
        maker_.join();
    }
}

engine::audio::AudioClipPtr ProceduralSoundLibrary::Get(const std::string& name) {
    const auto& recipes = AllRecipes();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (name == recipes[i].name) {
            return clips_->Get(i);
        }
    }
    // An unknown name gives null and does not try the resource loader.
    return nullptr;
}

engine::audio::AudioClipPtr ProceduralSoundLibrary::Load(const std::string& fullPath) {
    for (const Recipe& recipe : AllRecipes()) {
        // The path must equal folder, slash and name. Recipes without a folder, such as the music,
        // are never matched here.
        if (recipe.folder != nullptr && fullPath == std::string(recipe.folder) + "/" + recipe.name) {
            return Get(recipe.name);
        }
    }
    return resources_.Load(fullPath);
}

RimoUtils::AudioBase ProceduralSoundLibrary::MakeAudioBase() {
    RimoUtils::AudioBase base;
    const auto& recipes = AllRecipes();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // Nothing is synthesized yet: the clip pointer is null and the callback makes the clip
        // when called.
        base.clips.push_back({recipes[i].name, nullptr, [clips = clips_, i] { return clips->Get(i); }});
    }
    return base;
}

void ProceduralSoundLibrary::MakeInBackground() {
    // Once the thread has started, further calls do nothing, even after it has finished its work.
    if (maker_.joinable()) {
        return;
    }
    std::vector<std::size_t> order;
    const auto& recipes = AllRecipes();
    // Two passes put the recipes without a folder, the music, ahead of the effects.
    for (const bool music : {true, false}) {
        for (std::size_t i = 0; i < recipes.size(); ++i) {
            if ((recipes[i].folder == nullptr) == music) {
                order.push_back(i);
            }
        }
    }
    // Captures this for stopping_, which is why the destructor has to join the thread.
    auto make = [this, clips = clips_, order = std::move(order)] {
        for (const std::size_t i : order) {
            if (stopping_) {
                return;
            }
            try {
                // The result is dropped because the slot keeps it. A failure is logged and the
                // loop goes on to the next clip.
                clips->Get(i);
            } catch (const std::exception& e) {
                engine::core::Log().error("[ProceduralSoundLibrary] Could not make {}: {}",
                                          AllRecipes()[i].name, e.what());
            }
        }
    };
    try {
        maker_ = std::thread(std::move(make));
    } catch (const std::system_error& e) {
        // Without a thread every clip is still made, on its first request.
        engine::core::Log().warn("[ProceduralSoundLibrary] No thread to make the sounds ahead: {}", e.what());
    }
}

}  // namespace doorzone
