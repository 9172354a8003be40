#include "character_link.h"

#include "action_line.h"
#include "character_text.h"
#include "table_lines.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace duskarn {
namespace {

constexpr std::string_view kKey = "k=";
constexpr std::string_view kDamaged = "A link hiányos vagy sérült.";
constexpr char kSeparator = '.';
// A repeat count at most this: more presses of one button than any sheet takes.
constexpr int kMaxRepeat = 999;

struct Word {
    std::string_view line; // the start of the protocol line
    char letter;
};
// `type ` comes first: its text is taken whole. The identity's comment line is the one comment a
// link carries.
constexpr Word kWords[] = {{"type ", 't'},
                           {kIdentityLine, 'i'},
                           {"click Button", 'b'},
                           {"click CheckBox", 'c'},
                           {"race ", 'r'},
                           {"menu new", 'n'}};

// A line of the character at the table (table_lines.h), percent-encoded whole.
constexpr char kTableLetter = 'p';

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

// The check's checksum: FNV-1a over the text's bytes, folded to 32 bits.
std::uint32_t checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::string base36(std::uint64_t value) {
    std::array<char, 16> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, 36);
    return {digits.data(), error == std::errc() ? end : digits.data()};
}

// The check token of a text: "x" LENGTH "-" SUM.
std::string checkToken(std::string_view text) {
    std::string token(1, 'x');
    token.append(base36(text.size())).push_back('-');
    return token.append(base36(checksum(text)));
}

// Digits only, no leading zero.
bool plainNumber(std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
           (digits.size() == 1 || digits[0] != '0');
}

// What the tokens of a link give back.
enum class Decoded { Text, Damaged, TooLong };

// The character text the tokens give back, without the check: Damaged when a token is not one
// the writer makes, TooLong when the text grows past what a text may be.
Decoded decodedTokens(std::string_view tokens, std::string& text) {
    text.assign(kCharacterHeader).push_back('\n');
    while (!tokens.empty()) {
        const std::size_t end = tokens.find(kSeparator);
        std::string_view token = tokens.substr(0, end);
        tokens = end == std::string_view::npos ? std::string_view{} : tokens.substr(end + 1);
        const std::size_t letterAt = token.find_first_not_of("0123456789");
        if (letterAt == std::string_view::npos) return Decoded::Damaged;
        int count = 1;
        if (letterAt > 0) {
            const std::string_view digits = token.substr(0, letterAt);
            if (!plainNumber(digits)) return Decoded::Damaged;
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
            if (count < 2 || count > kMaxRepeat) return Decoded::Damaged;
        }
        const char letter = token[letterAt];
        const std::string_view rest = token.substr(letterAt + 1);
        std::string line;
        if (letter == kTableLetter && (!percentDecoded(rest, line) || !isTableLine(line)))
            return Decoded::Damaged;
        for (const Word& word : kWords) {
            if (word.letter != letter) continue;
            line.assign(word.line);
            if (letter == 't') {
                if (!percentDecoded(rest, line)) return Decoded::Damaged;
            } else if (letter == 'n') {
                if (!rest.empty()) return Decoded::Damaged;
            } else if (letter == 'i') {
                if (count != 1 || !Identity::parse(rest)) return Decoded::Damaged;
                line.append(rest);
            } else {
                if (!plainNumber(rest)) return Decoded::Damaged;
                line.append(rest);
            }
        }
        if (line.empty()) return Decoded::Damaged;
        for (int i = 0; i < count; ++i) {
            text.append(line).push_back('\n');
            if (text.size() > limits::kTextBytes) return Decoded::TooLong;
        }
    }
    return Decoded::Text;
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
        // The character at the table: each line whole, as its own token.
        const bool table = isTableLine(line);
        for (const Word& word : kWords) {
            if (!table && !line.starts_with(word.line)) continue;
            const std::string_view rest = table ? line : line.substr(word.line.size());
            std::string token(1, table ? kTableLetter : word.letter);
            token += word.letter == 't' || table ? percentEncoded(rest) : std::string(rest);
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
    // The check covers the text the tokens give back, which is what the opener will read.
    std::string encoded;
    decodedTokens(std::string_view(fragment).substr(kKey.size()), encoded);
    if (fragment.size() > kKey.size()) fragment.push_back(kSeparator);
    fragment.append(checkToken(encoded));
    return fragment;
}

std::string textOfFragment(std::string_view fragment, std::string& text) {
    if (fragment.size() > limits::kLinkBytes) return "A link túl hosszú.";
    if (!fragment.starts_with(kKey)) return "A link nem Duskarn-karaktert hordoz.";
    fragment.remove_prefix(kKey.size());
    const std::size_t last = fragment.rfind(kSeparator);
    const std::string_view tokens =
        last == std::string_view::npos ? std::string_view{} : fragment.substr(0, last);
    const std::string_view check =
        last == std::string_view::npos ? fragment : fragment.substr(last + 1);
    const Decoded decoded = decodedTokens(tokens, text);
    if (decoded == Decoded::TooLong) {
        // Whole, as its check may show, but holding more than a text may be.
        text.clear();
        return "A link túl hosszú: a karakterszöveg, amelyet hordoz, legfeljebb " +
               std::to_string(limits::kTextBytes / 1024) + " KB lehet.";
    }
    if (decoded == Decoded::Damaged || check != checkToken(text)) {
        text.clear();
        return std::string(kDamaged);
    }
    return {};
}

} // namespace duskarn
