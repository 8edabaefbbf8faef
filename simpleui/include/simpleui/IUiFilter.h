#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace SimpleUi {

// Restricts pointer input to a set of scene objects (by instance id), or blocks it entirely.
class IUiFilter {
  public:
    virtual ~IUiFilter() = default;
    virtual bool BlockAll() const = 0;
    virtual void SetBlockAll(bool block) = 0;
    // Adds ids to the filter; earlier ones stay.
    virtual void SetFilter(const std::vector<std::int32_t>& objectsId) = 0;
    void SetFilter(std::initializer_list<std::int32_t> objectsId) {
        SetFilter(std::vector<std::int32_t>(objectsId));
    }
    // Lets everything through again (BlockAll aside).
    virtual void DropFilter() = 0;
};

}  // namespace SimpleUi
