/*
 * Turns command words into Action values and back, and cleans or checks UTF-8 text. Reading and
 * writing share the same word constants and menu table, so a line written from a valid action
 * reads back as the same one. Both text walkers step by utf8CharacterLength, whose 0 means empty
 * as well as malformed, so they test for empty first.
 */
#include "action_line.h"

#include "limits.h"
#include "sheet/texts.h"

#include <charconv>

namespace duskarn {
namespace {

// A number written as the game writes it: digits only, no leading zero.
bool plainNumber(std::string_view text) {
    // "0" passes, while "", "07", "+7" and " 7" fail.
    return !text.empty() && !(text.size() > 1 && text[0] == '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A plain number within [low, high].
bool parseIndex(std::string_view text, int low, int high, int& value) {
    // An overflowing number is refused through ec instead of wrapping. value may already be
    // overwritten when the range check fails, so callers use it only on true.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size() && value >= low && value <= high;
}

struct MenuWord {
    std::string_view word;
    MenuItem item;
};
constexpr MenuWord kMenuWords[] = {{"new", MenuItem::NewCharacter},
                                   {"save", MenuItem::SaveCharacter},
                                   {"about", MenuItem::About},
                                   {"exit", MenuItem::Exit}};

constexpr std::string_view kButtonWord = "Button";
constexpr std::string_view kCheckBoxWord = "CheckBox";

// The number after "Button" or "CheckBox": a control from 1 to `count`.
ActionFault parseClick(std::string_view digits, Action::Kind kind, int count, Action& action) {
    int n = 0;
    // The spelling is checked before the range: "Button07" is a BadNumber, "Button0" a
    // NoSuchControl. A bare "Button" leaves no digits and is a BadNumber too.
    if (!plainNumber(digits)) return ActionFault::BadNumber;
    if (!parseIndex(digits, 1, count, n)) return ActionFault::NoSuchControl;
    action = {kind, n};
    return ActionFault::None;
}

} // namespace

// Words match exactly, case included, and action is written only on success, so a fault leaves the
// caller's value as it was.
ActionFault parseAction(std::string_view command, std::string_view argument, Action& action) {
    int n = 0;
    if (command == "click") {
        if (argument.starts_with(kButtonWord))
            return parseClick(argument.substr(kButtonWord.size()), Action::Kind::Button,
                              kButtonCount, action);
        if (argument.starts_with(kCheckBoxWord))
            return parseClick(argument.substr(kCheckBoxWord.size()), Action::Kind::CheckBox,
                              kCheckBoxCount, action);
        return ActionFault::NoSuchControl;
    }
    if (command == "race") {
        if (!plainNumber(argument)) return ActionFault::BadNumber;
        if (!parseIndex(argument, 0, kRaceCount - 1, n)) return ActionFault::NoSuchRace;
        action = {Action::Kind::Race, n};
        return ActionFault::None;
    }
    if (command == "menu") {
        for (const MenuWord& m : kMenuWords) {
            if (argument == m.word) {
                action = {Action::Kind::Menu, static_cast<int>(m.item)};
                return ActionFault::None;
            }
        }
        return ActionFault::NoSuchMenuItem;
    }
    return ActionFault::UnknownCommand;
}

std::string actionLine(Action action) {
    const std::string n = std::to_string(action.n);
    switch (action.kind) {
    case Action::Kind::Button:
        return std::string("click ").append(kButtonWord).append(n);
    case Action::Kind::CheckBox:
        return std::string("click ").append(kCheckBoxWord).append(n);
    case Action::Kind::Race:
        return "race " + n;
    case Action::Kind::Menu:
        return std::string("menu ").append(menuWord(static_cast<MenuItem>(action.n)));
    }
    return {};
}

std::string_view menuWord(MenuItem item) {
    for (const MenuWord& m : kMenuWords)
        if (m.item == item) return m.word;
    // An item without a word gives an empty view, and actionLine would then end after "menu ".
    return {};
}

std::size_t utf8CharacterLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    // The lead byte's top bits give the length; a continuation byte or one from 0xF8 up gives 0.
    const std::size_t length = c < 0x80           ? 1
                               : (c >> 5) == 0x6  ? 2
                               : (c >> 4) == 0xE  ? 3
                               : (c >> 3) == 0x1E ? 4
                                                  : 0;
    if (length == 0 || length > s.size()) return 0;
    // The mask keeps the lead byte's payload, 0x1F for two bytes. C3 A9 gives 3, then (3 << 6) |
    // 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? c : c & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[k]);
        if ((next >> 6) != 0x2) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by length, the smallest code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    constexpr std::uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool validUtf8(std::string_view s) {
    while (!s.empty()) {
        const std::size_t length = utf8CharacterLength(s);
        // Without this return a malformed byte would remove nothing and the loop would never end.
        if (length == 0) return false;
        s.remove_prefix(length);
    }
    return true;
}

Heading typedHeading(std::string_view typed) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    Heading heading;
    for (std::size_t characters = 0; !typed.empty(); ++characters) {
        // Tested only while text remains, so a heading of exactly the limit is not marked as cut.
        if (characters == limits::kHeadingCharacters) {
            heading.cut = true;
            break;
        }
        const std::size_t length = utf8CharacterLength(typed);
        if (length == 0)
            heading.text.append(kReplacement);
        else if (length == 1 && isControlCharacter(typed[0]))
            heading.text.push_back(' ');
        else
            heading.text.append(typed.substr(0, length));
        // A malformed sequence gives up one byte at a time, so reading resumes at the next: C3 41
        // becomes U+FFFD and "A". Each such byte counts as a character.
        typed.remove_prefix(length == 0 ? 1 : length);
    }
    return heading;
}

} // namespace duskarn
