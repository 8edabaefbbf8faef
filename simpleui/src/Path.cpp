/*
 * Splits a dotted path into a window name and an element name, and throws std::invalid_argument
 * unless exactly two non-empty pieces result.
 */
#include <simpleui/Path.h>

#include <stdexcept>
#include <vector>

namespace SimpleUi {

Path::Path(const std::string& path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string::npos ? path.size() : dot;
        // Empty pieces are skipped, so "Shop..Buy" and ".Shop.Buy" both give Shop and Buy.
        if (end > start) {
            pieces.push_back(path.substr(start, end - start));
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (pieces.size() != 2) {
        throw std::invalid_argument("[Path] Path to element not correct: " + path);
    }
    Window = pieces[0];
    Element = pieces[1];
}

}  // namespace SimpleUi
