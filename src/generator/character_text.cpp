#include "character_text.h"

#include "action_line.h"
#include "sheet/texts.h"

#include <algorithm>
#include <cstdint>

namespace duskarn {
namespace {

// A generator that tries the player's choices shows no message box.
class SilentView final : public GeneratorView {
public:
    void showMessage(std::string_view, std::string_view, MessageKind) override {}
    void closeWindow() override {}
};

// Everything a rule can read on the sheet, folded into 64 bits (FNV-1a). Two sheets with the
// same print are taken for the same only where a replay then confirms it.
std::uint64_t fingerprint(const Sheet& sheet) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (int n = 1; n <= kEditCount; ++n) {
        const std::string_view text = sheet.text({n});
        mix(text.size());
        for (const char c : text) mix(static_cast<unsigned char>(c));
    }
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        const BoxState s = sheet.boxState({n});
        mix(static_cast<std::uint64_t>(s.checked | s.visible << 1 | s.enabled << 2));
    }
    mix(static_cast<std::uint64_t>(sheet.raceIndex() + 1));
    for (std::size_t c = 0; c < kCounterCount; ++c)
        mix(static_cast<std::uint32_t>(sheet.counter(static_cast<Counter>(c))));
    return hash;
}

bool sameSheet(const Sheet& a, const Sheet& b) {
    for (int n = 1; n <= kEditCount; ++n)
        if (a.text({n}) != b.text({n})) return false;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (a.boxState({n}) != b.boxState({n})) return false;
    for (std::size_t c = 0; c < kCounterCount; ++c)
        if (a.counter(static_cast<Counter>(c)) != b.counter(static_cast<Counter>(c))) return false;
    return a.raceIndex() == b.raceIndex();
}

bool resets(Action a) { return a.kind == Action::Kind::Race || a.kind == Action::Kind::Menu; }

// The shortest way along `way` that the replay finds: wherever the sheet comes back to where it
// already was, the detour goes, and a race change or a new character that leaves nothing of what
// came before starts the way afresh. The ways kept are short, so a plain search of the prints
// costs less than a hash table would, and it keeps the page's module small.
std::vector<Action> shortestWay(const Generator& start, const std::vector<Action>& way,
                                GeneratorView& view) {
    std::vector<Action> kept;
    std::vector<std::uint64_t> prints{fingerprint(start.sheet())}; // prints[i]: after kept[i - 1]
    Generator trial(view, start);
    Generator reset(view, start);
    for (const Action action : way) {
        trial.play(action);
        const std::uint64_t print = fingerprint(trial.sheet());
        if (const auto seen = std::find(prints.begin(), prints.end(), print);
            seen != prints.end()) {
            prints.erase(seen + 1, prints.end());
            kept.resize(prints.size() - 1);
            continue;
        }
        if (resets(action)) {
            reset.copyFrom(start);
            reset.play(action);
            if (fingerprint(reset.sheet()) == print) {
                kept.clear();
                prints.resize(1);
            }
        }
        kept.push_back(action);
        prints.push_back(print);
    }
    return kept;
}

// The heading as one `type` line holds it: a control character (a pasted line break, say)
// stands as a space, as the reader takes none.
std::string headingLine(std::string_view heading) {
    std::string line = "type ";
    for (const char c : heading) line.push_back(isControlCharacter(c) ? ' ' : c);
    return line;
}

// Whether the choices and the heading rebuild the sheet from the start.
bool rebuilds(const Generator& start, const std::vector<Action>& way, const Sheet& sheet,
              GeneratorView& view) {
    Generator trial(view, start);
    for (const Action action : way) trial.play(action);
    trial.typeTraitHeading(sheet.text(kTraitHeading));
    return sameSheet(trial.sheet(), sheet);
}

} // namespace

std::string characterText(const Generator& generator) {
    SilentView view;
    const Generator start(view);
    const std::vector<Action> none;
    const std::vector<Action>& way = generator.history() ? generator.history()->choices() : none;
    std::vector<Action> kept = shortestWay(start, way, view);
    // The prints only find the detours; the replay proves the shorter way right.
    if (!rebuilds(start, kept, generator.sheet(), view)) kept = way;

    std::string text(kCharacterHeader);
    text.push_back('\n');
    for (const Action action : kept) text.append(actionLine(action)).push_back('\n');
    const std::string_view heading = generator.sheet().text(kTraitHeading);
    if (heading != start.sheet().text(kTraitHeading))
        text.append(headingLine(heading)).push_back('\n');
    return text;
}

// --- Reading ----------------------------------------------------------------------------------

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kHeaderStem = "# Duskarn Karaktergenerátor ";
constexpr std::string_view kBlanks = " \t\v\f";

std::string atLine(std::size_t number, std::string_view what) {
    return "A karakterszöveg " + std::to_string(number) + ". sora " + std::string(what);
}

std::string faultText(ActionFault fault) {
    switch (fault) {
    case ActionFault::NoSuchControl:
        return "nem létező gombra vagy jelölőnégyzetre kattint.";
    case ActionFault::NoSuchRace:
        return "nem létező fajt választ: a fajok sorszáma 0 és " + std::to_string(kRaceCount - 1) +
               " között van.";
    case ActionFault::NoSuchMenuItem:
        return "nem létező menüpontot választ.";
    case ActionFault::UnknownCommand:
    case ActionFault::None:
        break;
    }
    return "nem egy választás: csak race, click, type és menu new állhat benne.";
}

} // namespace

std::string characterTooLong() {
    return "A karakterszöveg túl hosszú: legfeljebb " +
           std::to_string(limits::kTextBytes / 1024) + " KB lehet.";
}

CharacterReader::CharacterReader() : start_(*this), character_(*this, start_) {}

std::string CharacterReader::read(std::string_view text) {
    character_.copyFrom(start_);
    choices_.clear();
    if (text.size() > limits::kTextBytes) return characterTooLong();
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    if (text.empty()) return "A karakterszöveg üres.";

    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos)
            return atLine(number, "NUL karaktert tartalmaz.");
        if (!validUtf8(line)) return atLine(number, "nem érvényes UTF-8 szöveg.");
        if (number == 1) {
            if (line == kCharacterHeader) continue;
            return atLine(1, line.starts_with(kHeaderStem)
                                 ? "a program egy másik változatát nevezi meg: ez a változat a "
                                   "„" +
                                       std::string(kCharacterHeader) +
                                       "” sorral kezdődő "
                                       "karaktereket nyitja meg."
                                 : "nem „" + std::string(kCharacterHeader) +
                                       "”, így ez nem karakterszöveg.");
        }
        if (std::string error = readLine(line); !error.empty()) return atLine(number, error);
    }
    return {};
}

// Reads and plays one line after the first; returns what is wrong with it, or "".
std::string CharacterReader::readLine(std::string_view line) {
    if (line.starts_with('#') || line.find_first_not_of(kBlanks) == std::string_view::npos)
        return {};
    constexpr std::string_view kType = "type ";
    if (line.starts_with(kType)) {
        const std::string_view heading = line.substr(kType.size());
        if (std::any_of(heading.begin(), heading.end(), isControlCharacter))
            return "vezérlőkaraktert tartalmaz, amelyet nem lehet begépelni.";
        if (!character_.typeTraitHeading(heading))
            return "túl hosszú nevet ad: a név legfeljebb " +
                   std::to_string(limits::kHeadingCharacters) + " karakter lehet.";
        return {};
    }
    // Exactly a command and one argument, one space apart.
    const std::size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    Action action{};
    const ActionFault fault = parseAction(command, argument, action);
    if (fault != ActionFault::None) return faultText(fault);
    if (action.kind == Action::Kind::Menu && action.n != static_cast<int>(MenuItem::NewCharacter))
        return "a menüből csak az Új karaktert (menu new) választhatja.";
    if (action.kind == Action::Kind::CheckBox && !character_.clickCheckBox({action.n}))
        return "olyan jelölőnégyzetre kattint, amely ott rejtett vagy nem választható.";
    if (action.kind != Action::Kind::CheckBox) character_.play(action);
    choices_.push_back(action);
    return {};
}

std::string openCharacter(Generator& generator, std::string_view text) {
    CharacterReader reader;
    if (std::string error = reader.read(text); !error.empty()) return error;
    if (!generator.replaceCharacter(reader.character(), reader.choices()))
        return "A program már kilépett: nem nyithat meg karaktert.";
    return {};
}

} // namespace duskarn
