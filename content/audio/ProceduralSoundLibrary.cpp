#include <content/audio/ProceduralSoundLibrary.h>

#include <functional>
#include <string_view>
#include <vector>

#include <content/audio/GameSounds.h>
#include <content/audio/ProceduralSounds.h>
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
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> recipes(std::begin(kRecipes), std::end(kRecipes));
        const auto game = GameSounds::Recipes();
        recipes.insert(recipes.end(), game.begin(), game.end());
        return recipes;
    }();
    return all;
}

}  // namespace

engine::audio::AudioClipPtr ProceduralSoundLibrary::Get(const std::string& name) {
    if (const auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    for (const Recipe& recipe : AllRecipes()) {
        if (name == recipe.name) {
            auto clip = engine::audio::AudioClip::FromSamples(
                recipe.name, recipe.make(ProceduralSounds::kSampleRate), 1, ProceduralSounds::kSampleRate);
            clips_.emplace(name, clip);
            return clip;
        }
    }
    return nullptr;
}

engine::audio::AudioClipPtr ProceduralSoundLibrary::Load(const std::string& fullPath) {
    for (const Recipe& recipe : AllRecipes()) {
        if (recipe.folder != nullptr && fullPath == std::string(recipe.folder) + "/" + recipe.name) {
            return Get(recipe.name);
        }
    }
    return resources_.Load(fullPath);
}

RimoUtils::AudioBase ProceduralSoundLibrary::MakeAudioBase() {
    RimoUtils::AudioBase base;
    for (const Recipe& recipe : AllRecipes()) {
        base.clips.push_back({recipe.name, Get(recipe.name)});
    }
    return base;
}

}  // namespace doorzone
