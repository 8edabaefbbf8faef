/*
 * Converts between key names and key codes in both directions. ParseKey tries a single letter or
 * digit, then the Alpha form of a digit, then the name table, ignoring case throughout; KeyName
 * picks one spelling per key. What KeyName yields for letters, digits and table keys parses back
 * to the same key, while its numeric fallback does not.
 */
#include <engine/input/Key.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::input {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Canonical names come first so KeyName finds them before the aliases.
constexpr std::array kNamedKeys{
    NamedKey{"Escape", Key::Escape},
    NamedKey{"Return", Key::Return},
    NamedKey{"Space", Key::Space},
    NamedKey{"Tab", Key::Tab},
    NamedKey{"Backspace", Key::Backspace},
    NamedKey{"Delete", Key::Delete},
    NamedKey{"Insert", Key::Insert},
    NamedKey{"Home", Key::Home},
    NamedKey{"End", Key::End},
    NamedKey{"PageUp", Key::PageUp},
    NamedKey{"PageDown", Key::PageDown},
    NamedKey{"Left", Key::Left},
    NamedKey{"Right", Key::Right},
    NamedKey{"Up", Key::Up},
    NamedKey{"Down", Key::Down},
    NamedKey{"LeftShift", Key::LeftShift},
    NamedKey{"RightShift", Key::RightShift},
    NamedKey{"LeftControl", Key::LeftControl},
    NamedKey{"RightControl", Key::RightControl},
    NamedKey{"LeftAlt", Key::LeftAlt},
    NamedKey{"RightAlt", Key::RightAlt},
    NamedKey{"KeypadEnter", Key::KeypadEnter},
    NamedKey{"Minus", Key::Minus},
    NamedKey{"Equals", Key::Equals},
    NamedKey{"Comma", Key::Comma},
    NamedKey{"Period", Key::Period},
    NamedKey{"Slash", Key::Slash},
    NamedKey{"F1", Key::F1},
    NamedKey{"F2", Key::F2},
    NamedKey{"F3", Key::F3},
    NamedKey{"F4", Key::F4},
    NamedKey{"F5", Key::F5},
    NamedKey{"F6", Key::F6},
    NamedKey{"F7", Key::F7},
    NamedKey{"F8", Key::F8},
    NamedKey{"F9", Key::F9},
    NamedKey{"F10", Key::F10},
    NamedKey{"F11", Key::F11},
    NamedKey{"F12", Key::F12},
    NamedKey{"Esc", Key::Escape},
    NamedKey{"Enter", Key::Return},
    NamedKey{"LeftArrow", Key::Left},
    NamedKey{"RightArrow", Key::Right},
    NamedKey{"UpArrow", Key::Up},
    NamedKey{"DownArrow", Key::Down},
    NamedKey{"Shift", Key::LeftShift},
    NamedKey{"Ctrl", Key::LeftControl},
    NamedKey{"Control", Key::LeftControl},
    NamedKey{"Alt", Key::LeftAlt},
};

// The size test must come first: std::equal with three iterators reads as many characters from b
// as a has, so a shorter b would be overrun. The unsigned char casts are needed because
// std::tolower is undefined for negative values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<Key> ParseKey(std::string_view name) {
    // Punctuation falls through to the table, which has no one-character names, so "-" yields
    // nullopt while "Minus" works.
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (std::isalnum(c)) {
            return static_cast<Key>(c);  // SDL key codes of letters and digits are their lower-case ASCII.
        }
    }
    // "alpha7" passes both tests and becomes '7', code 55, the same key as plain "7".
    if (name.size() == 6 && EqualsIgnoreCase(name.substr(0, 5), "Alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5]))) {
        return static_cast<Key>(name[5]);
    }
    for (const auto& named : kNamedKeys) {
        if (EqualsIgnoreCase(named.name, name)) {
            return named.key;
        }
    }
    // An empty name also ends here.
    return std::nullopt;
}

std::string KeyName(Key key) {
    const auto code = static_cast<std::int32_t>(key);
    if (code >= 'a' && code <= 'z') {
        return std::string(1, static_cast<char>(std::toupper(code)));
    }
    if (code >= '0' && code <= '9') {
        return "Alpha" + std::string(1, static_cast<char>(code));
    }
    // The first match wins, so a key parsed from "Enter" is reported as "Return".
    for (const auto& named : kNamedKeys) {
        if (named.key == key) {
            return std::string(named.name);
        }
    }
    // Keys without a table entry still get a distinct text, but ParseKey returns nullopt for it.
    return "Key " + std::to_string(code);
}

}  // namespace engine::input
