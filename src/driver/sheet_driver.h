#pragma once
// The headless driver: plays a window from text commands, one per line, without a display.
//
//   click ButtonN     N = 1..kButtonCount, the player presses that button
//   click CheckBoxN   N = 1..kCheckBoxCount, the player clicks that box (hidden or disabled:
//                     nothing happens)
//   race N            N = 0..kRaceCount - 1, the player clicks the race item of that index
//   menu new|save|about|exit
//   type TEXT         the player replaces the editable trait heading with TEXT
//   restart           a fresh start of the program
//   dump              the whole state as one line of JSON
//   preview COMMAND   the dump of the state after a click, race or menu command; nothing changes
//   undo / redo       takes back the last action that changed the sheet / plays it again
//   character         the character text of the sheet as it stands, as one line of JSON
//   link              the fragment of the page's link that holds it, as one line of JSON
//   open PATH         opens the character file (or link) at PATH through the strict opener, as
//                     one undoable step; a refusal is the line's error, in Hungarian
//   random SEED       "Véletlen karakter": SEED (0..2^64-1) always gives the same complete
//                     character, as one undoable step
//   hp N, hpmax N, xp N, level N, money N, item NAME | AMOUNT | NOTE, note TEXT, itemset N …,
//   itemdel N, itemmove N M, noteclear
//                     the character at the table, each as one undoable step, as the character
//                     text writes it (generator/table_lines.h); a refusal's reason is Hungarian
//
// Blank lines and lines starting with '#' are skipped. A bad line changes nothing.

#include "sheet_dump.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn {

class SheetDriver {
public:
    SheetDriver();
    ~SheetDriver();

    // Runs one line; what it prints (a dump and its newline) is appended to `printed`. Returns
    // an empty string, or what is wrong with a bad line.
    std::string run(std::string_view line, std::string& printed);
    // Runs every line of `in`; bad lines are reported on `err` with their line number.
    // Returns the exit status: 0 when every line was good, 2 otherwise.
    int runAll(std::istream& in, std::ostream& out, std::ostream& err);
    // The command a line names, as run() reads it: its first word.
    static std::string_view commandOf(std::string_view line);

    const Generator& generator() const;
    Generator& generator();
    const std::vector<ShownMessage>& messages() const;
    std::string dump() const;
    // How many times the program was started: 1, and one more for every restart. A restart
    // makes a new sheet, whose change stamps start again from nothing.
    int starts() const { return starts_; }

private:
    struct Window;
    std::string preview(std::string_view command, std::string& printed);
    std::string open(const std::string& path);
    std::unique_ptr<Window> window_;
    int starts_ = 1;
};

} // namespace duskarn
