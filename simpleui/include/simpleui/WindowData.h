#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <simpleui/IUiElement.h>

namespace SimpleUi {

struct ElementData {
    // The element's Name when the record was made.
    std::string Name;
    IUiElement* Element = nullptr;
};

// The elements of one window by name. Building it throws std::invalid_argument when two elements share a
// name.
class WindowData {
  public:
    WindowData(std::string name, const std::vector<IUiElement*>& elements);

    const std::string& Name() const { return _name; }
    // The element stored under `name`; throws std::out_of_range when there is none.
    IUiElement& GetElement(const std::string& name) const;

  private:
    std::string _name;
    std::unordered_map<std::string, ElementData> _elements;
};

}  // namespace SimpleUi
