#pragma once
// A character as text: the choices that rebuild it from the starting sheet, as lines of the
// driver's protocol. The rules are deterministic, so playing the lines on a fresh start gives the
// same sheet, working values included.
//
//   # Duskarn Karaktergenerátor 2.0 karakter
//   # azonosító: 5f0c2a9e41d7b3a86c10
//   race 4
//   click Button1
//   click CheckBox12
//   type Kovács Ödön
//
// Lines starting with '#' are comments, one of them the character's identity (identity.h); then `race N`, `click ID`, `type TEXT` and `menu new`, in
// order. Every front-end keeps, copies and opens characters through these functions.

#include "generator.h"
#include "limits.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn {

// The first line of every character text: the format and its version.
inline constexpr std::string_view kCharacterHeader = "# Duskarn Karaktergenerátor 2.0 karakter";
// The comment line that carries the character's identity, before its digits.
inline constexpr std::string_view kIdentityLine = "# azonosító: ";
// What is said of a text, or a file, longer than limits::kTextBytes.
std::string characterTooLong();

// The character text of the sheet as it stands: the choices on the way from the start to it,
// without the undone ones, those that changed nothing and the detours that came back to exactly
// where they started (a tag taken back, everything before a race change that reset all of it),
// and the heading last, when the player typed one. Exactly means with every working value too:
// a "+" taken back by a "-" leaves the working values its recomputation wrote, so it stays.
std::string characterText(const Generator& generator);

// Which character a text is, without reading it whole: the identity its identity line carries,
// or the one its choices give when it has none (as CharacterReader::identity() says of a text
// that opens); none for a text that makes no choice.
Identity identityOfText(std::string_view text);

// Whether a text makes no choice: the starting sheet, which is never kept.
bool choosesNothing(std::string_view text);

// Reads a character text strictly: only the lines above, each one the player could make at its
// point, checked by playing it on a fresh start of the program. Shows no message box.
class CharacterReader final : private GeneratorView {
public:
    CharacterReader();
    CharacterReader(const CharacterReader&) = delete;
    CharacterReader& operator=(const CharacterReader&) = delete;

    // Returns what is wrong with the text, in Hungarian and naming the line, or "" when it is
    // good; the character and its choices are then those of the text.
    std::string read(std::string_view text);
    const Generator& character() const { return character_; }
    const std::vector<Action>& choices() const { return way_.choices; }
    const Way& way() const { return way_; }
    // Which character the text is: the identity it carries, or for a text written before texts
    // carried one, the identity its choices give; none for a text that makes no choice.
    const Identity& identity() const { return identity_; }

private:
    std::string readLines(std::string_view text);
    void showMessage(std::string_view, std::string_view, MessageKind) override {}
    void closeWindow() override {}
    std::string readLine(std::string_view line);

    Generator start_;
    Generator character_;
    Way way_;
    Identity identity_;
    std::string choiceLines_; // the lines that are choices, while no identity line was read
};

// The characters that texts rebuild, in order, each held by a reader of its own; a text that
// does not rebuild one is left out.
std::vector<std::unique_ptr<CharacterReader>>
readCharacters(const std::vector<std::string_view>& texts);

// A copy of a character text, to try a variant: a new character, with an identity of its own and
// its name followed by " (másolat)" (the race's name where it has none). Returns what is wrong
// with the text, as the reader says it, or "".
std::string copiedCharacter(std::string_view text, std::string& copy);

// Opens a character text in place of the generator's character, as one step that undo takes
// back. Returns what is wrong, in Hungarian, and changes nothing when the text is refused.
std::string openCharacter(Generator& generator, std::string_view text);

} // namespace duskarn
