/*
 * Splits tagged text into styled runs in one pass from left to right. Run offers each '<' that has
 * a later '>' to ApplyTag, which either consumes the tag by changing the current style or adding a
 * sprite, or refuses it, and then the characters go out as text. AppendText stamps each piece with
 * the style in force at that moment.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

// Colours and sizes are stacks, so a closing tag returns to the enclosing value; bold needs only a
// depth. The three are independent, so tags of different kinds may close in any order.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
};

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<float> ParseSize(std::string_view s) {
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole value must be a number, so "12px" is refused. Writing the test as !(value > 0)
    // also refuses NaN, which from_chars can parse.
    if (error != std::errc() || end != s.data() + s.size() || !(value > 0)) return std::nullopt;
    return value;
}

class Parser {
  public:
    std::vector<TextRun> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
            // In "a < b <b>c" the first '<' pairs with the only '>', giving the tag " b <b", which
            // is refused. Only the text up to the next '<' is then output, so the real <b> still
            // gets its turn.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // Plain text up to the next possible tag; a failed '<' is text too.
            size_t next = std::min(text.find('<', i + 1), text.size());
            // The search for `next` starts at i + 1, so each piece holds at least one character
            // and the loop always advances.
            AppendText(text.substr(i, next - i));
            i = next;
        }
        return std::move(_runs);
    }

  private:
    // True when `tag` (the part between < and >) is one we understand.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") {
            ++_style.boldDepth;
            return true;
        }
        if (tag == "/b") {
            if (_style.boldDepth == 0) return false;
            --_style.boldDepth;
            return true;
        }
        if (tag == "/color") return Pop(_style.colors);
        if (tag == "/size") return Pop(_style.sizes);
        auto equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view name = tag.substr(0, equals), value = tag.substr(equals + 1);
        if (name == "color") {
            Color c;
            if (!Color::FromHex(std::string(value).c_str(), c)) return false;
            _style.colors.push_back(c);
            return true;
        }
        if (name == "size") {
            auto size = ParseSize(value);
            if (!size) return false;
            _style.sizes.push_back(*size);
            return true;
        }
        // The number is checked but not kept: any digits give the same sprite run, in the current
        // style.
        if (name == "sprite" && IsDigits(value)) {
            TextRun run = StyledRun();
            run.isSprite = true;
            _runs.push_back(std::move(run));
            return true;
        }
        return false;
    }

    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextRun StyledRun() const {
        TextRun run;
        if (!_style.colors.empty()) run.color = _style.colors.back();
        if (!_style.sizes.empty()) run.size = _style.sizes.back();
        run.bold = _style.boldDepth > 0;
        return run;
    }

    void AppendText(std::string_view piece) {
        TextRun style = StyledRun();
        if (!_runs.empty()) {
            TextRun& last = _runs.back();
            // Compares the resulting style, not the tags between: "a<b></b>b" comes back as one
            // run "ab". This also rejoins a refused '<' with the text before it. Text after a
            // sprite starts a new run, so sprite runs keep an empty `text`.
            if (!last.isSprite && last.color == style.color && last.size == style.size &&
                last.bold == style.bold) {
                last.text += piece;
                return;
            }
        }
        style.text = piece;
        _runs.push_back(std::move(style));
    }

    Style _style;
    std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    return Parser().Run(text);
}

}  // namespace engine
