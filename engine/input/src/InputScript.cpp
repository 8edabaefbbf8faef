/*
 * Turns the text of an input script into a list of timed commands, or throws an InputScriptError
 * at the first fault, so a caller gets a complete script or none. LoadFile reads a bounded amount
 * of a file and hands it to Parse, which cuts the text into lines and each line into tokens. A
 * line that has tokens gets its own LineParser, a cursor that the grammar functions move forward
 * token by token: first the frame or time, then the action with its arguments, then a check that
 * nothing is left over.
 */
#include <engine/input/InputScript.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

#include <engine/core/FromChars.h>

namespace engine::input {
namespace {

// Compares two words ignoring case. The sizes go first because std::equal takes its length from
// `token` alone and would read past a shorter keyword. The casts keep bytes above 127 from
// reaching std::tolower as negative values, which is undefined behaviour.
bool Is(std::string_view token, std::string_view keyword) {
    return token.size() == keyword.size() &&
           std::equal(token.begin(), token.end(), keyword.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Walks the tokens of one line and reports faults with the line's number.
class LineParser {
  public:
    // Keeps views, not copies, of the source name and the tokens' text, so both must outlive the
    // parser.
    LineParser(std::string_view source, int line, std::vector<std::string_view> tokens)
        : source_(source), line_(line), tokens_(std::move(tokens)) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    // The empty view marks the end of the line and cannot be confused with a token, since Tokens
    // yields no empty ones.
    std::string_view Peek() const { return AtEnd() ? std::string_view{} : tokens_[next_]; }

    // Quotes the token at the cursor, so a reader must call this before stepping past the bad
    // token. For `frame x` the cursor is on `x` and the message ends with "got 'x'".
    [[noreturn]] void Fail(std::string_view expected) const {
        std::string got = AtEnd() ? "end of line" : "'" + std::string(tokens_[next_]) + "'";
        throw InputScriptError(std::string(source_) + ":" + std::to_string(line_) + ": expected " +
                                   std::string(expected) + ", got " + got,
                               line_);
    }

    std::string_view Word(std::string_view expected) {
        if (AtEnd()) {
            Fail(expected);
        }
        return tokens_[next_++];
    }

    double Number(std::string_view expected) {
        const auto value = TryNumber();
        if (!value) {
            Fail(expected);
        }
        return *value;
    }

    // Moves the cursor only on success, which lets Number fail on the very token that did not
    // parse. The end check refuses trailing text such as `12px`; the isfinite check refuses
    // infinities and NaN, which a later test such as `seconds < 0.0` would let through.
    std::optional<double> TryNumber() {
        if (AtEnd()) {
            return std::nullopt;
        }
        const std::string_view token = tokens_[next_];
        double value = 0.0;
        const auto [end, error] = core::ParseDouble(token, value);
        if (error != std::errc{} || end != token.data() + token.size() || !std::isfinite(value)) {
            return std::nullopt;
        }
        ++next_;
        return value;
    }

    // Refuses `3.5`, because from_chars stops at the point and leaves `.5` unread, and refuses a
    // number too large for 64 bits through `error`.
    std::int64_t WholeNumber(std::string_view expected) {
        if (AtEnd()) {
            Fail(expected);
        }
        const std::string_view token = tokens_[next_];
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc{} || end != token.data() + token.size()) {
            Fail(expected);
        }
        ++next_;
        return value;
    }

    // Both coordinates share one message: `press 10` reads x, then fails with "got end of line"
    // for the missing y.
    glm::vec2 Position(std::string_view action) {
        const std::string expected = "x and y pixel positions after '" + std::string(action) + "'";
        const double x = Number(expected);
        const double y = Number(expected);
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    // The position may be left out as a whole but not by half: once another token follows, x and y
    // are both required.
    std::optional<glm::vec2> OptionalPosition(std::string_view action) {
        if (AtEnd()) {
            return std::nullopt;
        }
        return Position(action);
    }

    // No word means a tap. An unknown word has already been consumed by Word, hence Reject and not
    // Fail.
    Edge OptionalEdge() {
        if (AtEnd()) {
            return Edge::Tap;
        }
        const auto word = Word("down, up or tap");
        if (Is(word, "down")) {
            return Edge::Down;
        }
        if (Is(word, "up")) {
            return Edge::Up;
        }
        if (Is(word, "tap")) {
            return Edge::Tap;
        }
        Reject("down, up or tap");
    }

    // Fails on the token just read.
    [[noreturn]] void Reject(std::string_view expected) {
        // The reader has moved past the token by now; stepping back makes Fail quote it. Call this
        // only after a successful read, since at index 0 the unsigned cursor would wrap around.
        --next_;
        Fail(expected);
    }

    // Keeps surplus tokens from being ignored silently: `click 10 20 30` fails on `30`.
    void End() const {
        if (!AtEnd()) {
            Fail("end of line");
        }
    }

  private:
    std::string_view source_;
    int line_;
    std::vector<std::string_view> tokens_;
    std::size_t next_ = 0;
};

// Cuts the line at the first `#`, so a token can never contain that character. The tokens are
// views into `line`; a blank or comment-only line gives an empty list.
std::vector<std::string_view> Tokens(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        // Trailing blanks bring the scan here with no word left, which must not add an empty
        // token.
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

ScriptAction ParsePad(LineParser& p) {
    const auto pad = p.WholeNumber("a game controller number after 'pad'");
    // The range is checked on the 64-bit value, before the cast to int could turn a huge number
    // into one that looks valid.
    if (pad < 0 || pad > 15) {
        p.Reject("a game controller number from 0 to 15");
    }
    const int n = static_cast<int>(pad);
    const auto what = p.Word("button, axis or disconnect after 'pad " + std::to_string(n) + "'");
    if (Is(what, "button")) {
        const auto name = p.Word("a button name (a, b, x, y, start, back, dpadup, ...)");
        const auto button = ParseGamepadButton(name);
        if (!button) {
            p.Reject("a button name (a, b, x, y, start, back, dpadup, ...)");
        }
        return ScriptPadButton{n, *button, p.OptionalEdge()};
    }
    if (Is(what, "axis")) {
        const auto name = p.Word("an axis name (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        const auto axis = ParseGamepadAxis(name);
        if (!axis) {
            p.Reject("an axis name (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        }
        const double value = p.Number("an axis value from -1 to 1");
        // A value outside the range is clamped, not refused: `pad 0 axis leftx 2.5` gives 1.
        return ScriptPadAxis{n, *axis, static_cast<float>(std::clamp(value, -1.0, 1.0))};
    }
    if (Is(what, "disconnect")) {
        return ScriptPadDisconnect{n};
    }
    p.Reject("button, axis or disconnect after 'pad " + std::to_string(n) + "'");
}

// Starts with the cursor just past the frame or time. Each branch reads only its own arguments and
// leaves anything further for End to refuse.
ScriptAction ParseAction(LineParser& p) {
    const auto action = p.Word("an action (press, release, move, click, swipe, key, scroll, touch, pad)");
    if (Is(action, "press")) {
        return ScriptPress{p.Position("press")};
    }
    if (Is(action, "release")) {
        return ScriptRelease{p.OptionalPosition("release")};
    }
    if (Is(action, "move")) {
        return ScriptMove{p.Position("move")};
    }
    if (Is(action, "click")) {
        return ScriptClick{p.Position("click")};
    }
    if (Is(action, "swipe")) {
        const auto dir = p.Word("left, right, up or down after 'swipe'");
        ScriptSwipe swipe{SwipeDirection::Right, std::nullopt};
        if (Is(dir, "left")) {
            swipe.direction = SwipeDirection::Left;
        } else if (Is(dir, "right")) {
            swipe.direction = SwipeDirection::Right;
        } else if (Is(dir, "up")) {
            swipe.direction = SwipeDirection::Up;
        } else if (Is(dir, "down")) {
            swipe.direction = SwipeDirection::Down;
        } else {
            p.Reject("left, right, up or down after 'swipe'");
        }
        swipe.start = p.OptionalPosition("swipe " + std::string(dir));
        // A distance is accepted only after a start position: `swipe left 300 200 150` starts at
        // (300, 200) with distance 150, while `swipe left 150` fails, as 150 is taken for an x
        // without its y.
        if (swipe.start && !p.AtEnd()) {
            const double distance = p.Number("a swipe distance in pixels");
            if (distance <= 0.0) {
                p.Reject("a swipe distance in pixels (more than 0)");
            }
            swipe.distance = static_cast<float>(distance);
        }
        return swipe;
    }
    if (Is(action, "key")) {
        const auto name = p.Word("a key name after 'key' (Escape, Space, Left, A, ...)");
        const auto key = ParseKey(name);
        if (!key) {
            p.Reject("a key name after 'key' (Escape, Space, Left, A, ...)");
        }
        return ScriptKey{*key, p.OptionalEdge()};
    }
    if (Is(action, "scroll")) {
        const double dx = p.Number("dx and dy wheel steps after 'scroll'");
        const double dy = p.Number("dx and dy wheel steps after 'scroll'");
        return ScriptScroll{{static_cast<float>(dx), static_cast<float>(dy)}};
    }
    if (Is(action, "touch")) {
        const auto id = p.WholeNumber("a finger number after 'touch'");
        const auto kind = p.Word("down, move or up after 'touch " + std::to_string(id) + "'");
        ScriptTouch touch{static_cast<int>(id), ScriptTouch::Kind::Down, {}};
        if (Is(kind, "down")) {
            touch.kind = ScriptTouch::Kind::Down;
        } else if (Is(kind, "move")) {
            touch.kind = ScriptTouch::Kind::Move;
        } else if (Is(kind, "up")) {
            touch.kind = ScriptTouch::Kind::Up;
        } else {
            p.Reject("down, move or up after 'touch " + std::to_string(id) + "'");
        }
        touch.position = p.Position("touch");
        return touch;
    }
    if (Is(action, "pad")) {
        return ParsePad(p);
    }
    p.Reject("an action (press, release, move, click, swipe, key, scroll, touch, pad)");
}

}  // namespace

// Commands keep the order of the text; their frames and times are neither sorted nor compared with
// one another.
InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNumber = 0;
    std::size_t begin = 0;
    // The last line has no newline to find, so `end` becomes the text size and `begin` one more,
    // which ends the loop. With `<`, the empty line after a final newline would not be visited,
    // which matters only for the line count.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        // Drops the carriage return of a Windows line ending, so that it does not count towards
        // the length limit.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Checked before comments are cut off, so a long comment counts towards the limit too.
        if (line.size() > kMaxLineLength) {
            throw InputScriptError(std::string(source) + ":" + std::to_string(lineNumber) +
                                       ": expected a line of at most " + std::to_string(kMaxLineLength) +
                                       " characters, got " + std::to_string(line.size()),
                                   lineNumber);
        }
        auto tokens = Tokens(line);
        if (tokens.empty()) {
            continue;
        }
        LineParser p(source, lineNumber, tokens);
        ScriptCommand command;
        command.line = lineNumber;
        const auto when = p.Word("'frame' or 'time'");
        // Exactly one of `frame` and `time` is set for a command; a line with neither keyword is
        // rejected.
        if (Is(when, "frame")) {
            const auto frame = p.WholeNumber("a frame number (a whole number, 0 or more)");
            if (frame < 0) {
                p.Reject("a frame number (a whole number, 0 or more)");
            }
            command.frame = frame;
        } else if (Is(when, "time")) {
            const double seconds = p.Number("a time in seconds (0 or more)");
            if (seconds < 0.0) {
                p.Reject("a time in seconds (0 or more)");
            }
            command.time = seconds;
        } else {
            p.Reject("'frame' or 'time' at the start of the line");
        }
        command.action = ParseAction(p);
        p.End();
        script.commands_.push_back(std::move(command));
    }
    return script;
}

InputScript InputScript::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw InputScriptError("Cannot read input script '" + path.string() + "'", 0);
    }
    // Reads one byte past the bound, so a longer file (or an endless device) is told apart from one of
    // exactly that size.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case, so only
    // badbit counts as a read error. gcount then tells how much of the buffer holds real text.
    if (in.bad()) {
        throw InputScriptError("Cannot read input script '" + path.string() + "'", 0);
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        throw InputScriptError("Input script '" + path.string() + "' is larger than " +
                                   std::to_string(kMaxFileBytes >> 20) + " MiB; it is not read",
                               0);
    }
    return Parse(text, path.string());
}

}  // namespace engine::input
