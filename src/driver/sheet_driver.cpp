#include "sheet_driver.h"

#include "generator/action_line.h"
#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "generator/preview.h"
#include "generator/random_character.h"
#include "generator/table_lines.h"
#include "json_writer.h"
#include "sheet/texts.h"

#include <algorithm>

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

// A word of the input as an error message repeats it: at most a few dozen bytes of it, cut
// between characters, so that a huge line gives a short message.
std::string echoed(std::string_view word) {
    constexpr std::size_t kShown = 40;
    if (word.size() <= kShown) return std::string(word);
    std::size_t end = 0;
    while (end < kShown) {
        const std::size_t length = utf8CharacterLength(word.substr(end));
        if (length == 0 || end + length > kShown) break;
        end += length;
    }
    return std::string(word.substr(0, end)) + "…";
}

// Joins the parts of an error message.
std::string say(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

constexpr std::string_view kCommands[] = {"click", "race",      "menu", "restart", "dump",
                                          "undo",  "character", "link", "random",  "redo"};

// The player's action a command names: `click ButtonN`, `click CheckBoxN`, `race N` or
// `menu WORD`. Returns what is wrong with it, or an empty string.
std::string readAction(std::string_view command, std::string_view argument, Action& action) {
    switch (parseAction(command, argument, action)) {
    case ActionFault::None:
        return {};
    case ActionFault::BadNumber:
        if (command == "race")
            return say({"'race' takes a race index 0..", std::to_string(kRaceCount - 1),
                        " in plain digits, not '", echoed(argument), "'"});
        [[fallthrough]];
    case ActionFault::NoSuchControl:
        return say({"'click' takes Button1..Button", std::to_string(kButtonCount),
                    " or CheckBox1..CheckBox", std::to_string(kCheckBoxCount), ", not '",
                    echoed(argument), "'"});
    case ActionFault::NoSuchRace:
        return say({"'race' takes a race index 0..", std::to_string(kRaceCount - 1), ", not '",
                    echoed(argument), "'"});
    case ActionFault::NoSuchMenuItem:
        return say({"'menu' takes new, save, about or exit, not '", echoed(argument), "'"});
    case ActionFault::UnknownCommand:
        break;
    }
    return say({"unknown command '", echoed(command), "'"});
}

// Splits a line into its command and its one argument; false when more words follow.
bool splitCommand(std::string_view line, std::string_view& command, std::string_view& argument) {
    std::string_view rest = line;
    command = nextWord(rest);
    argument = nextWord(rest);
    return trimLeft(rest).empty();
}

} // namespace

SheetDriver::SheetDriver() : window_(std::make_unique<Window>()) {}
SheetDriver::~SheetDriver() = default;

const Generator& SheetDriver::generator() const { return window_->generator; }
Generator& SheetDriver::generator() { return window_->generator; }
const std::vector<ShownMessage>& SheetDriver::messages() const { return window_->messages; }
std::string SheetDriver::dump() const { return dumpJson(window_->generator, window_->messages); }

std::string_view SheetDriver::commandOf(std::string_view line) {
    const std::string_view rest = trimLeft(line);
    return rest.substr(0, rest.find_first_of(kBlanks));
}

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
    if (isTableLine(trimLeft(line))) {
        // The character at the table: the line as the character text writes it.
        const std::string error = window_->generator.playTableLine(trimLeft(line));
        return error.empty() ? error : "the table line is refused: " + error;
    }
    if (command == "preview") return preview(rest, printed);
    if (command == "open") {
        // The path is everything after the first space, as a file name may hold blanks.
        if (rest.size() < 2 || rest.front() != ' ') return "'open' needs a space and a path";
        return open(std::string(rest.substr(1)));
    }
    if (std::find(std::begin(kCommands), std::end(kCommands), command) == std::end(kCommands))
        return say({"unknown command '", echoed(command), "'"});

    const std::string_view argument = nextWord(rest);
    if (!trimLeft(rest).empty()) return say({"too many words after '", command, "'"});
    Generator& generator = window_->generator;
    if (command == "click" || command == "race" || command == "menu") {
        Action action{};
        std::string error = readAction(command, argument, action);
        if (error.empty()) generator.play(action);
        return error;
    }
    if (command == "random") {
        const std::optional<std::uint64_t> seed = parseSeed(argument);
        if (!seed)
            return say(
                {"'random' takes a seed 0..18446744073709551615, not '", echoed(argument), "'"});
        playRandomCharacter(generator, *seed);
        return {};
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
    } else if (command == "character") {
        JsonWriter json(printed);
        json.beginObject().key("character").string(characterText(generator)).endObject();
        printed.append(1, '\n');
    } else if (command == "link") {
        JsonWriter json(printed);
        const std::string fragment =
            std::string("#").append(linkFragment(characterText(generator)));
        json.beginObject().key("link").string(fragment).endObject();
        printed.append(1, '\n');
    }
    return {};
}

std::string SheetDriver::open(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The page has no files by path: it opens what the player hands it through open().
    return "'open' reads files, which the page has none of: " + path;
#else
    std::string contents;
    if (std::string error = readCharacterFile(path, contents); !error.empty()) return error;
    return openCharacterInput(window_->generator, contents);
#endif
}

std::string SheetDriver::preview(std::string_view line, std::string& printed) {
    std::string_view command, argument;
    if (!splitCommand(line, command, argument))
        return say({"too many words after 'preview ", command, "'"});
    if (command.empty()) return "'preview' needs a player command";
    if (command != "click" && command != "race" && command != "menu")
        return say({"'preview' takes click, race or menu, not '", command, "'"});
    Action action{};
    if (std::string error = readAction(command, argument, action); !error.empty()) return error;

    Preview& preview = window_->preview;
    const Generator& after = preview.after(window_->generator, action);
    std::vector<ShownMessage> messages = window_->messages;
    messages.insert(messages.end(), preview.messages().begin(), preview.messages().end());
    printed.append(dumpJson(after, messages)).append(1, '\n');
    return {};
}

} // namespace duskarn
