#pragma once
// The web page's side of the character generator: it plays the page's events as lines of the
// driver's protocol, so that the page and duskarn-sheet are one program, and tells the page
// exactly which elements to redraw.

#include "driver/json_writer.h"
#include "driver/sheet_driver.h"
#include "generator/character_status.h"
#include "generator/character_text.h"
#include "layout/explanations.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace duskarn::web {

class PageSession {
public:
    // Runs one line of the driver's protocol; returns the error of a bad line, or "".
    std::string play(std::string_view line);
    // The whole state, exactly as duskarn-sheet's dump prints it.
    std::string dump() const { return driver_.dump(); }

    // What the last events changed and what to tell the player, as one JSON object, so that the
    // page draws an event from one answer:
    //   {"edits": [["Edit23", "text"], ...], "boxes": [["CheckBox5", checked, visible, enabled],
    //    ...], "race": i, "messages": [["caption", "text", isError], ...], "closed": false,
    //    "notice": "…", "status": {…}, "unavailable": [["Button3", "why"], ...]}
    // "edits" and "boxes" list the elements whose change stamp moved, by their ids on the page;
    // "race" is there only when the selection moved, "messages" holds the boxes asked for since.
    // The first call, and the first after a restart, reports every element and says "started":
    // true; after typing the name's limit cut, "headingCut": true, and the heading is reported
    // changed or not. "notice", "status" and "unavailable" are as notice(previousKept), status()
    // and unavailable() give them ("notice" empty once the program has closed).
    std::string changes(bool previousKept = false);

    // The character text of the sheet as it stands, as duskarn-sheet's `character` prints it.
    std::string character() const;
    // Opens a character text as one step that undo takes back; returns what is wrong, in
    // Hungarian, or "" (and then nothing changed).
    std::string open(std::string_view text);
    // The fragment of a link that holds the character, and opening one as open() opens a text.
    std::string link() const;
    std::string openLink(std::string_view fragment);
    // Starts the program afresh with a kept character text, its choices played one by one, so
    // that undo takes them back one by one, as the character the text is (its identity); a
    // refused text changes nothing.
    std::string restore(std::string_view text);
    // Which character the sheet is: its identity's digits, "" for the starting sheet. The page
    // keeps each character under it.
    std::string identity() const;
    // A copy of a kept character text as a new character ("Másolat"):
    //   {"text": "…"}, or {"error": "…"} for a text that does not rebuild a character.
    std::string copy(std::string_view text);
    // What "Letöltés" names the character's file: its name, else its race, made safe for every
    // file system as the window names its files, and the suffix. The page has no rules of its
    // own for a name, so that a file saved from either opens under the same name.
    std::string fileName() const;

    // The explanation of the page element with this id in the current state, what a click on it
    // would change included: the same words as the window's tooltip, or with every change
    // listed, as the page's "Részletek" shows them. Empty for an unknown id.
    std::string explain(std::string_view id,
                        layout::ChangeDetail detail = layout::ChangeDetail::Short);
    // Its changing part alone, "Most: …", for a control the player acts with; "" for the rest.
    // The page reads the lasting part from the document, which holds every control's
    // explanation at the start: the core it loads then needs none of those sentences.
    std::string now(std::string_view id, layout::ChangeDetail detail = layout::ChangeDetail::Short);

    // The controls a click would change nothing on now, with the reason ("" where no rule names
    // one), so that the page shows them as out of use and a tap says why:
    // [["Button3", "nincs elosztható karakterpont"], ...].
    // The "+" and "-" buttons and the boxes the player can click; hidden and disabled boxes show
    // as such already.
    std::string unavailable();

    // The character at the table, as the dump's "play" object gives it, and what the page's
    // "Játék" panel shows it against: the sheet's Életerő as written ("life": "39", or the
    // Robot's "változó"), the maximum the hit points are out of ("full": the sheet's number, else
    // the typed "hpmax", else null; "maxTyped" where the sheet has no number) and the hit points
    // it has now ("now": "hp", else all of "full", else null):
    //   {"hp": 25, "hpmax": null, "xp": 0, "level": 1, "money": 0, "items": [{"name", "amount",
    //    "note"}, …], "notes": "…", "life": "39", "maxTyped": false, "full": 39, "now": 25}
    std::string table() const;
    // One table line (generator/table_lines.h) played as one step, as play() plays it; returns
    // the refusal alone, in Hungarian, for the panel to show, or "".
    std::string playTable(std::string_view line);
    // The notes replaced as a whole, one line of the text a line of the notes, as one step that
    // undo takes back; every line is checked as its `note` line is. Returns why it is refused, in
    // Hungarian, changing nothing; "" otherwise.
    std::string setNotes(std::string_view notes);

    // What the page measures its inputs by before it hands them over, from the core's limits:
    //   {"textBytes": 524288, "linkBytes": 532352, "headingCharacters": 1000}
    static std::string limits();

    // What the page's bar shows beside the sheet, in the window's words:
    //   {"undo": true, "redo": false, "tags": [used, of], "traits": [used, of],
    //    "name": "Kovács Ödön", "race": "Ember", "title": "Kovács Ödön · Ember",
    //    "counts": "5 karakterpont · 1/3 megjelölés · 0/2 jellemvonás"}
    std::string status() const;
    // The notice after the last line played or character opened: what a race change, a
    // released trait or "Új karakter" cleared, or that another character took the sheet's
    // place; "" when there is nothing to tell. `previousKept` adds that the character before
    // is kept among the player's characters.
    std::string notice(bool previousKept) const;

    // What a kept character text is, for the list of kept characters, without opening it:
    //   {"identity": "5f0c…", "race": 4, "heading": "Kovács Ödön"} ("heading" only when the
    //   player typed one; "identity" as CharacterReader::identity() gives it, "" for a text with
    //   no choice), or {"error": "A karakterszöveg 3. sora …"} for a text that does not rebuild
    //   a character.
    std::string summary(std::string_view text);

private:
    void beginEvent(Event event, std::optional<Action> choice);
    void writeStatus(JsonWriter& json) const;
    void writeUnavailable(JsonWriter& json);
    void endEvent();

    SheetDriver driver_;
    NoticeInput lastEvent_;
    ChangeStamp stampBefore_ = 0;
    int startBefore_ = 0;
    layout::Explainer explainer_;
    CharacterReader reader_;
    int shownStart_ = 0; // which start of the program the page shows
    ChangeStamp shown_ = 0;
    std::size_t messagesShown_ = 0;
};

} // namespace duskarn::web
