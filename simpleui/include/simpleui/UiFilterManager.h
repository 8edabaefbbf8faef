#pragma once

#include <cstdint>
#include <vector>

#include <simpleui/IUiFilter.h>

namespace SimpleUi {

// Forwards filter changes to one filter (usually a CustomGraphicRaycaster).
class UiFilterManager {
  public:
    explicit UiFilterManager(IUiFilter& filter) : _filter(&filter) {}

    void SetFilter(const std::vector<std::int32_t>& objectsId) { _filter->SetFilter(objectsId); }
    void DropFilter() { _filter->DropFilter(); }

  private:
    IUiFilter* _filter;
};

}  // namespace SimpleUi
