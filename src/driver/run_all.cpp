// Running a whole script is the command-line tool's and the tests' business; the web page plays
// one line at a time and has no streams, so this stays out of its module.

#include "sheet_driver.h"

#include <istream>
#include <ostream>

namespace duskarn {

int SheetDriver::runAll(std::istream& in, std::ostream& out, std::ostream& err) {
    bool allGood = true;
    std::string line;
    std::string printed;
    for (long number = 1; std::getline(in, line); ++number) {
        printed.clear();
        // A text editor may start a saved character with a byte order mark.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const std::string error = run(line, printed);
        out << printed;
        if (!error.empty()) {
            err << "duskarn-sheet: line " << number << ": " << error << '\n';
            allGood = false;
        }
    }
    out.flush();
    return allGood ? 0 : 2;
}

} // namespace duskarn
