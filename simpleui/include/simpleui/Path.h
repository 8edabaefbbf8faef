#pragma once

#include <string>

namespace SimpleUi {

// The address of an element: "Window.Element". Empty pieces are dropped, so "Menu..Play" reads as
// "Menu.Play". Throws std::invalid_argument "[Path] Path to element not correct: " + path unless exactly
// two pieces remain.
struct Path {
    explicit Path(const std::string& path);

    std::string Window;
    std::string Element;
};

}  // namespace SimpleUi
