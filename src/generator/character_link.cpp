#include "character_link.h"

#include "action_line.h"
#include "character_text.h"

#include <charconv>

namespace duskarn {
namespace {

constexpr std::string_view kKey = "k=";
constexpr char kSeparator = '.';
// A repeat count at most this: more presses of one button than any sheet takes.
constexpr int kMaxRepeat = 999;

struct Word {
    std::string_view line; // the start of the protocol line
    char letter;
};
// `type ` comes first: its text is taken whole.
constexpr Word kWords[] = {{"type ", 't'},
                           {"click Button", 'b'},
                           {"click CheckBox", 'c'},
                           {"race ", 'r'},
                           {"menu new", 'n'}};

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~';
}

std::string percentEncoded(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A heading's text back from the link; no control character, which a line could not carry.
bool percentDecoded(std::string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!unreserved(static_cast<unsigned char>(text[i]))) return false;
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0 || isControlCharacter(static_cast<char>(high << 4 | low)))
            return false;
        out.push_back(static_cast<char>(high << 4 | low));
        i += 2;
    }
    return true;
}

// Digits only, no leading zero.
bool plainNumber(std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
           (digits.size() == 1 || digits[0] != '0');
}

} // namespace

std::string linkFragment(std::string_view text) {
    std::string fragment(kKey);
    std::string last; // the token before, not yet written, and how often it came
    int count = 0;
    const auto flush = [&] {
        if (count == 0) return;
        if (fragment.size() > kKey.size()) fragment.push_back(kSeparator);
        if (count > 1) fragment.append(std::to_string(count));
        fragment.append(last);
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        for (const Word& word : kWords) {
            if (!line.starts_with(word.line)) continue;
            const std::string_view rest = line.substr(word.line.size());
            std::string token(1, word.letter);
            token += word.letter == 't' ? percentEncoded(rest) : std::string(rest);
            if (token == last && count < kMaxRepeat) {
                ++count;
            } else {
                flush();
                last = std::move(token);
                count = 1;
            }
            break;
        }
    }
    flush();
    return fragment;
}

std::string textOfFragment(std::string_view fragment, std::string& text) {
    constexpr std::string_view kNotALink = "A link nem Duskarn-karaktert hordoz.";
    if (fragment.size() > kLinkMaxBytes) return "A link túl hosszú.";
    if (!fragment.starts_with(kKey)) return std::string(kNotALink);
    fragment.remove_prefix(kKey.size());
    text.assign(kCharacterHeader).push_back('\n');
    std::size_t number = 0;
    while (!fragment.empty()) {
        const std::size_t end = fragment.find(kSeparator);
        std::string_view token = fragment.substr(0, end);
        fragment = end == std::string_view::npos ? std::string_view{} : fragment.substr(end + 1);
        ++number;
        const std::string wrong = "A link " + std::to_string(number) + ". része hibás.";
        const std::size_t letterAt = token.find_first_not_of("0123456789");
        if (letterAt == std::string_view::npos) return wrong;
        int count = 1;
        if (letterAt > 0) {
            const std::string_view digits = token.substr(0, letterAt);
            if (!plainNumber(digits)) return wrong;
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
            if (count < 2 || count > kMaxRepeat) return wrong;
        }
        const char letter = token[letterAt];
        const std::string_view rest = token.substr(letterAt + 1);
        std::string line;
        for (const Word& word : kWords) {
            if (word.letter != letter) continue;
            line.assign(word.line);
            if (letter == 't') {
                if (!percentDecoded(rest, line)) return wrong;
            } else if (letter == 'n') {
                if (!rest.empty()) return wrong;
            } else {
                if (!plainNumber(rest)) return wrong;
                line.append(rest);
            }
        }
        if (line.empty()) return wrong;
        for (int i = 0; i < count; ++i) {
            text.append(line).push_back('\n');
            if (text.size() > kCharacterMaxBytes) return "A link túl hosszú.";
        }
    }
    return {};
}

} // namespace duskarn
