/*
 * Indexes a window's elements by name; a duplicate name throws on construction, an unknown one on
 * lookup.
 */
#include <simpleui/WindowData.h>

#include <stdexcept>

namespace SimpleUi {

WindowData::WindowData(std::string name, const std::vector<IUiElement*>& elements) : _name(std::move(name)) {
    for (IUiElement* element : elements) {
        const std::string elementName = element->Name();
        // emplace keeps the existing entry and reports false, which is how a duplicate shows up.
        if (!_elements.emplace(elementName, ElementData{elementName, element}).second) {
            throw std::invalid_argument("[WindowData] Window '" + _name + "' has two elements named '" +
                                        elementName + "'");
        }
    }
}

IUiElement& WindowData::GetElement(const std::string& name) const {
    const auto found = _elements.find(name);
    if (found == _elements.end()) {
        // UiMapperManager catches this exception type and turns it into null, so the two must stay
        // in step.
        throw std::out_of_range("[WindowData] Window '" + _name + "' has no element named '" + name + "'");
    }
    return *found->second.Element;
}

}  // namespace SimpleUi
