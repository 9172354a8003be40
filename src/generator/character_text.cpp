#include "character_text.h"

#include "action_line.h"
#include "character_status.h"
#include "table_lines.h"
#include "sheet/texts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace duskarn {
namespace {

bool resets(Action a) { return a.kind == Action::Kind::Race || a.kind == Action::Kind::Menu; }

// The print of the starting sheet, and of the start after a race change or "Új karakter": a
// choice that brings the sheet there leaves nothing of the way before it.
SheetPrint startPrint() {
    static const SheetPrint print = [] {
        SilentView view;
        const Generator start(view);
        return sheetPrint(start.sheet());
    }();
    return print;
}

SheetPrint printAfterReset(Action action) {
    // One slot per race, and one for "Új karakter", the one menu item that changes the sheet.
    // (Per thread: a front-end may write texts on more than one.)
    thread_local std::array<std::optional<SheetPrint>, kRaceCount + 1> known;
    const bool newCharacter = isNewCharacter(action);
    const std::size_t slot = newCharacter ? kRaceCount : static_cast<std::size_t>(action.n);
    if ((action.kind != Action::Kind::Race && !newCharacter) || slot >= known.size()) return {};
    if (!known[slot]) {
        SilentView view;
        Generator reset(view);
        reset.play(action);
        known[slot] = sheetPrint(reset.sheet());
    }
    return *known[slot];
}

// The longest run of choices before "Új karakter" that is searched for fewer: beyond it the run
// is kept whole, so that a long text costs no more than its length to write.
constexpr std::size_t kMostTrimmed = 48;

// Plays `choices`, then `last`, on the starting sheet, and gives the print after `last`; false
// when a box among them cannot be clicked where it stands. `prints`, when asked for, gets the
// print after each of `choices`.
bool replayed(const std::vector<Action>& choices, Action last, SheetPrint& after,
              std::vector<SheetPrint>* prints = nullptr) {
    static SilentView view;
    static const Generator start(view);
    Generator played(view, start); // a copy that keeps no history
    if (prints) prints->clear();
    for (const Action choice : choices) {
        if (choice.kind == Action::Kind::CheckBox ? !played.clickCheckBox({choice.n})
                                                  : (played.play(choice), false))
            return false;
        if (prints) prints->push_back(sheetPrint(played.sheet()));
    }
    played.play(last);
    after = sheetPrint(played.sheet());
    return true;
}

bool leaves(const std::vector<Action>& choices, Action last, SheetPrint wanted) {
    SheetPrint after = 0;
    return replayed(choices, last, after) && after == wanted;
}

// The fewest of `before` that leave the same sheet after `newCharacter`: first the shortest run
// at their end that does (what was carried over is mostly what the last choices wrote), then
// each of that run's choices dropped in turn where the sheet stays the same without it.
std::vector<Action> fewest(const std::vector<Action>& before, Action newCharacter,
                           SheetPrint after) {
    std::vector<Action> kept = before;
    for (std::size_t from = before.size(); from-- > 1;) {
        const std::vector<Action> tail(before.begin() + static_cast<std::ptrdiff_t>(from),
                                       before.end());
        if (leaves(tail, newCharacter, after)) {
            kept = tail;
            break;
        }
    }
    for (std::size_t i = 0; i < kept.size();) {
        std::vector<Action> without = kept;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        if (leaves(without, newCharacter, after))
            kept = std::move(without);
        else
            ++i;
    }
    return kept;
}

// "Új karakter" leaves the starting values, but not always the starting sheet: traits that a
// raised statistic hid stay hidden, and working values keep what earlier rules wrote. What it
// leaves then depends on some of the choices before it, and only those are kept, so a new
// character's text never carries the choices made for the one before. `before` becomes what is
// left, `prints` the prints after each of those choices; false when nothing could go.
// Searching plays the choices again many times, so what was found is remembered: the text is
// written after every change, and the way before an "Új karakter" changes no more.
bool fewestBefore(std::vector<Action>& before, Action newCharacter, SheetPrint after,
                  std::vector<SheetPrint>& prints) {
    if (before.size() > kMostTrimmed) return false;
    struct Found {
        std::vector<Action> before;
        SheetPrint after;
        std::vector<Action> fewest;
        std::vector<SheetPrint> prints;
    };
    thread_local std::vector<Found> found; // the one used last, last; per thread
    // More than a long sitting makes: every text of it finds all its searches here.
    constexpr std::size_t kRemembered = 512;
    auto known = std::find_if(found.begin(), found.end(), [&](const Found& f) {
        return f.after == after && f.before == before;
    });
    if (known == found.end()) {
        if (found.size() == kRemembered) found.erase(found.begin());
        Found f{before, after, fewest(before, newCharacter, after), {}};
        SheetPrint ignored = 0;
        replayed(f.fewest, newCharacter, ignored, &f.prints);
        found.push_back(std::move(f));
    } else {
        std::rotate(known, known + 1, found.end());
    }
    known = found.end() - 1;
    if (known->fewest.size() == before.size()) return false;
    before = known->fewest;
    prints = known->prints;
    return true;
}

// Where each print stands on a stack of prints, by open addressing with linear probing: a print
// is entered as it goes on the stack and taken out as the stack is cut, so the table holds the
// stack and nothing else, and every look-up costs the same however often the way came back.
// The prints are well mixed, so their low bits are the slot.
class PrintStack {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Room for a stack of `most` prints, the table at most half full.
    explicit PrintStack(std::size_t most) : slots_(std::bit_ceil(2 * most + 2)) {}

    // Where the print stands on the stack, or kNone.
    std::size_t find(SheetPrint print) const {
        for (std::size_t i = slot(print); slots_[i].place != kNone; i = next(i))
            if (slots_[i].print == print) return slots_[i].place;
        return kNone;
    }
    // Puts a print on the stack; a print that stands lower already is found there.
    void push(SheetPrint print) {
        const std::size_t place = stack_.size();
        stack_.push_back(print);
        if (find(print) != kNone) return;
        std::size_t i = slot(print);
        while (slots_[i].place != kNone) i = next(i);
        slots_[i] = {print, place};
    }
    // Cuts the stack down to its first `size` prints.
    void cut(std::size_t size) {
        for (std::size_t place = stack_.size(); place-- > size;) remove(stack_[place], place);
        stack_.resize(size);
    }

private:
    struct Slot {
        SheetPrint print = 0;
        std::size_t place = kNone;
    };
    std::size_t slot(SheetPrint print) const {
        return static_cast<std::size_t>(print) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    // Takes the print out where it was entered for this place; the entries after it in its run
    // move back, so that no look-up ever passes a gap.
    void remove(SheetPrint print, std::size_t place) {
        std::size_t i = slot(print);
        while (slots_[i].place != kNone && !(slots_[i].print == print && slots_[i].place == place))
            i = next(i);
        if (slots_[i].place == kNone) return;
        for (std::size_t j = next(i); slots_[j].place != kNone; j = next(j)) {
            // The entry at j may fill the gap at i unless its home lies cyclically in (i, j].
            const std::size_t home = slot(slots_[j].print);
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
    }

    std::vector<Slot> slots_;
    std::vector<SheetPrint> stack_;
};

// The shortest way along `way`: wherever the sheet comes back to where it already was, the detour
// goes, and a race change or a new character that leaves nothing of what came before starts the
// way afresh. The way carries the print of the sheet after each choice, taken as it was played,
// so nothing is played again, and the cost grows with the way, not with its square.
std::vector<Action> shortestWay(const Way& way) {
    std::vector<Action> kept;
    PrintStack prints(way.choices.size() + 1); // prints[i]: after kept[i - 1]
    prints.push(startPrint());
    for (std::size_t i = 0; i < way.choices.size(); ++i) {
        const Action action = way.choices[i];
        const SheetPrint print = way.prints[i];
        if (const std::size_t back = prints.find(print); back != PrintStack::kNone) {
            prints.cut(back + 1);
            kept.resize(back);
            continue;
        }
        if (resets(action) && print == printAfterReset(action)) {
            kept.clear();
            prints.cut(1);
        } else if (isNewCharacter(action)) {
            // What the rules carried over into the new character needs fewer of the choices
            // before it; the prints of those left are worked out anew as they are played.
            std::vector<SheetPrint> fewerPrints;
            if (fewestBefore(kept, action, print, fewerPrints)) {
                prints.cut(1);
                for (const SheetPrint p : fewerPrints) prints.push(p);
            }
        }
        kept.push_back(action);
        prints.push(print);
    }
    return kept;
}

} // namespace

std::string characterText(const Generator& generator) {
    const Way none;
    const std::vector<Action> kept =
        shortestWay(generator.history() ? generator.history()->way() : none);
    std::string text(kCharacterHeader);
    text.push_back('\n');
    if (const Identity& identity = generator.identity(); !identity.empty())
        text.append(kIdentityLine).append(identity.digits()).push_back('\n');
    for (const Action action : kept) text.append(actionLine(action)).push_back('\n');
    const std::string_view heading = generator.sheet().text(kTraitHeading);
    // The heading holds only what its `type` line carries: the generator keeps it so.
    if (heading != fieldLabel(kTraitHeading)) text.append("type ").append(heading).push_back('\n');
    // The character at the table as it is now, after what built it.
    text.append(tableLines(generator.sheet().table()));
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
    case ActionFault::BadNumber:
        return "hibás alakú: a parancs után pontosan egy szóköz áll, a sorszám csak "
               "számjegyekből, vezető nulla nélkül (például „race 4” vagy „click CheckBox12”).";
    case ActionFault::UnknownCommand:
    case ActionFault::None:
        break;
    }
    return "nem érvényes választás: csak race, click, type és menu new állhat benne.";
}

} // namespace

std::string characterTooLong() {
    return "A karakterszöveg túl hosszú: legfeljebb " + std::to_string(limits::kTextBytes / 1024) +
           " KB lehet.";
}

namespace {

// Calls `each` with every line of the text, its carriage return dropped.
template <class Each>
void forEachLine(std::string_view text, Each&& each) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        each(line);
    }
}

bool isChoiceLine(std::string_view line) {
    return !line.starts_with('#') && line.find_first_not_of(kBlanks) != std::string_view::npos;
}

} // namespace

Identity identityOfText(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::string choices;
    std::optional<Identity> carried;
    forEachLine(text, [&](std::string_view line) {
        if (line.starts_with(kIdentityLine) && !carried)
            carried = Identity::parse(line.substr(kIdentityLine.size()));
        else if (isChoiceLine(line) && !isTableLine(line))
            choices.append(line).push_back('\n');
    });
    if (carried) return *carried;
    return choices.empty() ? Identity{} : Identity::ofChoices(choices);
}

bool choosesNothing(std::string_view text) {
    // A name typed and then erased is no choice either.
    constexpr std::string_view kType = "type ";
    bool nothing = true;
    forEachLine(text, [&](std::string_view line) {
        const bool blankName = line.starts_with(kType) &&
                               line.find_first_not_of(kBlanks, kType.size()) == std::string_view::npos;
        nothing = nothing && (!isChoiceLine(line) || blankName);
    });
    return nothing;
}

CharacterReader::CharacterReader() : start_(*this), character_(*this, start_) {}

std::string CharacterReader::read(std::string_view text) {
    std::string error = readLines(text);
    // A text written before texts carried an identity is known by its choices.
    if (error.empty() && identity_.empty() && !choiceLines_.empty())
        identity_ = Identity::ofChoices(choiceLines_);
    choiceLines_.clear();
    return error;
}

std::string CharacterReader::readLines(std::string_view text) {
    character_.copyFrom(start_);
    way_.clear();
    identity_ = {};
    choiceLines_.clear();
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
            return atLine(number, "NUL-karaktert tartalmaz.");
        if (!validUtf8(line)) return atLine(number, "nem érvényes UTF-8 szöveg.");
        if (number == 1) {
            if (line == kCharacterHeader) continue;
            if (line.starts_with(kBom))
                return atLine(1, "láthatatlan jellel (BOM) kezdődik: a szöveg elején csak egy "
                                 "állhat.");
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
    const std::string_view identityStem = kIdentityLine.substr(0, kIdentityLine.size() - 1);
    if (line.starts_with(identityStem)) {
        if (!identity_.empty()) return "egy második azonosítót ad: egy karakternek egy van.";
        const auto identity = line.starts_with(kIdentityLine)
                                  ? Identity::parse(line.substr(kIdentityLine.size()))
                                  : std::nullopt;
        if (!identity)
            return "hibás azonosítót ad: az azonosító " + std::to_string(Identity::kDigits) +
                   " számjegy 0-tól 9-ig és betű a-tól f-ig.";
        identity_ = *identity;
        return {};
    }
    if (line.starts_with('#') || line.find_first_not_of(kBlanks) == std::string_view::npos)
        return {};
    // The character at the table: no choice, and no part of what the choices make it.
    if (isTableLine(line)) {
        if (std::string error = character_.playTableLine(line); !error.empty())
            return error + ".";
        return {};
    }
    choiceLines_.append(line).push_back('\n');
    constexpr std::string_view kType = "type ";
    if (line.starts_with(kType)) {
        const std::string_view heading = line.substr(kType.size());
        if (std::any_of(heading.begin(), heading.end(), isControlCharacter))
            return "vezérlőkaraktert tartalmaz, amelyet nem lehet begépelni.";
        if (!character_.typeTraitHeading(heading))
            return "túl hosszú nevet ad: a név legfeljebb " +
                   std::to_string(limits::kHeadingCharacters) + " jel lehet.";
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
        return "olyan jelölőnégyzetre kattint, amely azon a ponton rejtett vagy nem kattintható.";
    if (action.kind != Action::Kind::CheckBox) character_.play(action);
    way_.push(action, sheetPrint(character_.sheet()));
    return {};
}

std::vector<std::unique_ptr<CharacterReader>> readCharacters(
    const std::vector<std::string_view>& texts) {
    std::vector<std::unique_ptr<CharacterReader>> read;
    for (const std::string_view text : texts) {
        auto reader = std::make_unique<CharacterReader>();
        if (reader->read(text).empty()) read.push_back(std::move(reader));
    }
    return read;
}

std::string copiedCharacter(std::string_view text, std::string& copy) {
    CharacterReader reader;
    if (std::string error = reader.read(text); !error.empty()) return error;
    const CharacterStatus status = characterStatus(reader.character().sheet());
    copy.assign(kCharacterHeader).push_back('\n');
    copy.append(kIdentityLine).append(Identity::fresh().digits()).push_back('\n');
    for (const Action choice : reader.choices()) copy.append(actionLine(choice)).push_back('\n');
    const Heading name = typedHeading((status.name.empty() ? status.race : status.name) +
                                      " (másolat)");
    copy.append("type ").append(name.text).push_back('\n');
    return {};
}

std::string openCharacter(Generator& generator, std::string_view text) {
    CharacterReader reader;
    if (std::string error = reader.read(text); !error.empty()) return error;
    if (!generator.replaceCharacter(reader.character(), reader.way(), reader.identity()))
        return "A program már kilépett: nem nyithat meg karaktert.";
    return {};
}

} // namespace duskarn
