// duskarn-sheet: drives the character sheet without a window, from commands on standard input.

#include "driver/sheet_driver.h"

#include <cstdio>
#include <iostream>
#include <string_view>

int main(int argc, char* argv[]) {
    // Commands are read from standard input alone, so any argument ends the run here with the
    // usage text.
    if (argc > 1) {
        const std::string_view arg = argv[1];
        // Help must be the sole argument: "--help x" gives argc 3, so usage goes to stderr and the
        // exit status is 2.
        const bool help = argc == 2 && (arg == "--help" || arg == "-h");
        std::fprintf(help ? stdout : stderr,
                     "usage: %s < COMMANDS\n"
                     "Plays the character sheet from commands on standard input, one per line:\n"
                     "click ButtonN|CheckBoxN, race N, menu new|save|about|exit, type TEXT,\n"
                     "restart, dump, preview COMMAND, undo, redo, character, link, open PATH,\n"
                     "random SEED. A saved character\n"
                     "text is such a script: %s < hero.duskarn.txt\n",
                     argv[0], argv[0]);
        return help ? 0 : 2;
    }
    // Must precede any stream I/O; afterwards, mixing stdio with cout could reorder output.
    std::ios::sync_with_stdio(false);
    duskarn::SheetDriver driver;
    return driver.runAll(std::cin, std::cout, std::cerr);
}
