#pragma once

#include <cstdint>
#include <vector>

#include <engine/ui/GraphicRaycaster.h>

#include <simpleui/IUiFilter.h>

namespace SimpleUi {

// The canvas's graphic raycaster with an input filter: with BlockAll no hit is reported; with a non-empty
// filter only hits on the listed objects are.
class CustomGraphicRaycaster : public engine::ui::GraphicRaycaster, public IUiFilter {
  public:
    using IUiFilter::SetFilter;

    bool BlockAll() const override { return _blockAll; }
    void SetBlockAll(bool block) override { _blockAll = block; }
    void SetFilter(const std::vector<std::int32_t>& objectsId) override;
    void DropFilter() override { _filter.clear(); }

    void Raycast(const engine::ui::PointerEventData& eventData,
                 std::vector<engine::ui::RaycastResult>& results) override;

  private:
    std::vector<std::int32_t> _filter;
    bool _blockAll = false;
};

}  // namespace SimpleUi
