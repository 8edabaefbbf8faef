/*
 * Keeps one unordered registry of spins for the program, and in each SightCulling a copy sorted by
 * z. Add and Remove change only the registry and raise its version; Update compares versions
 * first, so a removed spin's pointer is dropped from the copy before it is used again.
 */
#include "SightCulling.h"

#include "LevelBehaviours.h"

#include <engine/core/Transform.h>
#include <engine/render/Camera.h>

#include <algorithm>

namespace doorzone::content {
namespace {

std::vector<Spin*>& Registered() {
    static std::vector<Spin*> spins;
    return spins;
}
std::uint64_t version = 0;

}  // namespace

void SightCulling::Add(Spin& spin) {
    spin.cullIndex_ = Registered().size();
    Registered().push_back(&spin);
    ++version;
}

// Fills the gap with the last spin and corrects that one's index, so removal needs no search. A
// spin not found at its own index is ignored.
void SightCulling::Remove(Spin& spin) {
    std::vector<Spin*>& spins = Registered();
    if (spin.cullIndex_ >= spins.size() || spins[spin.cullIndex_] != &spin) {
        return;
    }
    spins[spin.cullIndex_] = spins.back();
    spins[spin.cullIndex_]->cullIndex_ = spin.cullIndex_;
    spins.pop_back();
    ++version;
}

void SightCulling::Rebuild() {
    sorted_.clear();
    for (Spin* spin : Registered()) {
        sorted_.emplace_back(spin->transform().position().z, spin);
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // All on until the first window switches off what lies outside it.
    for (auto& [z, spin] : sorted_) {
        spin->SetEnabled(true);
    }
    // Must match the switching above, since Update works out its changes from this range.
    on_ = {0, sorted_.size()};
    builtVersion_ = version;
}

void SightCulling::Switch(std::size_t from, std::size_t to, bool on) {
    for (std::size_t i = from; i < to; ++i) {
        sorted_[i].second->SetEnabled(on);
    }
}

void SightCulling::Update() {
    if (builtVersion_ != version) {
        Rebuild();
    }
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const float z = camera->transform().position().z;
    const auto byZ = [](const std::pair<float, Spin*>& entry, float at) { return entry.first < at; };
    const std::size_t lo = static_cast<std::size_t>(
        std::lower_bound(sorted_.begin(), sorted_.end(), z - kBehind, byZ) - sorted_.begin());
    const std::size_t hi = std::max(
        lo, static_cast<std::size_t>(std::lower_bound(sorted_.begin(), sorted_.end(), z + kAhead, byZ) -
                                     sorted_.begin()));
    // Off what left the stretch, then on what entered it (the two ranges may not overlap at all).
    Switch(on_.first, std::min(on_.second, lo), false);
    // An empty or reversed range does nothing in Switch. From [10, 20) to [15, 25), 10 to 14 go
    // off, 20 to 24 come on and the rest stay untouched.
    Switch(std::max(on_.first, hi), on_.second, false);
    Switch(lo, std::min(hi, on_.first), true);
    Switch(std::max(lo, on_.second), hi, true);
    on_ = {lo, hi};
}

}  // namespace doorzone::content
