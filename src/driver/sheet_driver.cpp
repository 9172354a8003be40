#include "sheet_driver.h"

#include "generator/preview.h"
#include "sheet/texts.h"

#include <algorithm>
#include <charconv>

namespace duskarn {

// A window without a display: it records the message boxes it is asked to show.
struct SheetDriver::Window final : GeneratorView {
    std::vector<ShownMessage> messages;
    Generator generator{*this};
    Preview preview;

    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override {
        messages.push_back({std::string(caption), std::string(text), kind});
    }
    void closeWindow() override {}
};

namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";

std::string_view trimLeft(std::string_view s) {
    const auto start = s.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

// Splits off the first word; `rest` keeps everything after the single blank that ends it.
std::string_view nextWord(std::string_view& rest) {
    rest = trimLeft(rest);
    const auto end = rest.find_first_of(kBlanks);
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

// A number written as the game writes it: digits only, no leading zero, within [low, high].
bool parseIndex(std::string_view text, int low, int high, int& value) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size() && value >= low && value <= high;
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) return false;
        std::uint32_t code = length == 1 ? c : c & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        constexpr std::uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Joins the parts of an error message.
std::string say(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

constexpr std::string_view kCommands[] = {"click", "race", "menu", "restart",
                                          "dump",  "undo", "redo"};

struct MenuWord {
    std::string_view word;
    MenuItem item;
};
constexpr MenuWord kMenuWords[] = {{"new", MenuItem::NewCharacter},
                                   {"save", MenuItem::SaveCharacter},
                                   {"about", MenuItem::About},
                                   {"exit", MenuItem::Exit}};

// The player's action a command names: `click ButtonN`, `click CheckBoxN`, `race N` or
// `menu WORD`. Returns what is wrong with it, or an empty string.
std::string parseAction(std::string_view command, std::string_view argument, Action& action) {
    int n = 0;
    if (command == "click") {
        if (argument.starts_with("Button") && parseIndex(argument.substr(6), 1, kButtonCount, n)) {
            action = {Action::Kind::Button, n};
            return {};
        }
        if (argument.starts_with("CheckBox") &&
            parseIndex(argument.substr(8), 1, kCheckBoxCount, n)) {
            action = {Action::Kind::CheckBox, n};
            return {};
        }
        return say({"'click' takes Button1..Button", std::to_string(kButtonCount),
                    " or CheckBox1..CheckBox", std::to_string(kCheckBoxCount), ", not '", argument,
                    "'"});
    }
    if (command == "race") {
        if (parseIndex(argument, 0, kRaceCount - 1, n)) {
            action = {Action::Kind::Race, n};
            return {};
        }
        return say({"'race' takes a race index 0..", std::to_string(kRaceCount - 1), ", not '",
                    argument, "'"});
    }
    if (command == "menu") {
        for (const MenuWord& m : kMenuWords) {
            if (argument == m.word) {
                action = {Action::Kind::Menu, static_cast<int>(m.item)};
                return {};
            }
        }
        return say({"'menu' takes new, save, about or exit, not '", argument, "'"});
    }
    return say({"unknown command '", command, "'"});
}

// Splits a line into its command and its one argument; false when more words follow.
bool splitCommand(std::string_view line, std::string_view& command, std::string_view& argument) {
    std::string_view rest = line;
    command = nextWord(rest);
    argument = nextWord(rest);
    return trimLeft(rest).empty();
}

} // namespace

std::string_view menuWord(MenuItem item) {
    for (const MenuWord& m : kMenuWords)
        if (m.item == item) return m.word;
    return {};
}

SheetDriver::SheetDriver() : window_(std::make_unique<Window>()) {}
SheetDriver::~SheetDriver() = default;

const Generator& SheetDriver::generator() const { return window_->generator; }
Generator& SheetDriver::generator() { return window_->generator; }
const std::vector<ShownMessage>& SheetDriver::messages() const { return window_->messages; }
std::string SheetDriver::dump() const { return dumpJson(window_->generator, window_->messages); }

std::string SheetDriver::run(std::string_view line, std::string& printed) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = trimLeft(line);
    if (rest.empty() || rest.front() == '#') return {};

    const auto blank = rest.find_first_of(kBlanks);
    const std::string_view command = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
    if (command == "type") {
        // The text is everything after the first space, kept exactly; it may be empty.
        if (rest.empty() || rest.front() != ' ')
            return "'type' needs a space and the text of the heading";
        const std::string_view text = rest.substr(1);
        if (!validUtf8(text)) return "the text of 'type' is not valid UTF-8";
        window_->generator.typeTraitHeading(text);
        return {};
    }
    if (command == "preview") return preview(rest, printed);
    if (std::find(std::begin(kCommands), std::end(kCommands), command) == std::end(kCommands))
        return say({"unknown command '", command, "'"});

    const std::string_view argument = nextWord(rest);
    if (!trimLeft(rest).empty()) return say({"too many words after '", command, "'"});
    Generator& generator = window_->generator;
    if (command == "click" || command == "race" || command == "menu") {
        Action action{};
        std::string error = parseAction(command, argument, action);
        if (error.empty()) generator.play(action);
        return error;
    }
    if (!argument.empty()) return say({"'", command, "' takes no argument"});
    if (command == "restart") {
        window_ = std::make_unique<Window>();
        ++starts_;
    } else if (command == "undo") {
        generator.undo();
    } else if (command == "redo") {
        generator.redo();
    } else if (command == "dump") {
        printed.append(dump()).append(1, '\n');
    }
    return {};
}

std::string SheetDriver::preview(std::string_view line, std::string& printed) {
    std::string_view command, argument;
    if (!splitCommand(line, command, argument))
        return say({"too many words after 'preview ", command, "'"});
    if (command.empty()) return "'preview' needs a player command";
    if (command != "click" && command != "race" && command != "menu")
        return say({"'preview' takes click, race or menu, not '", command, "'"});
    Action action{};
    if (std::string error = parseAction(command, argument, action); !error.empty()) return error;

    Preview& preview = window_->preview;
    const Generator& after = preview.after(window_->generator, action);
    std::vector<ShownMessage> messages = window_->messages;
    messages.insert(messages.end(), preview.messages().begin(), preview.messages().end());
    printed.append(dumpJson(after, messages)).append(1, '\n');
    return {};
}

} // namespace duskarn
