// duskarn-sheet: drives the character sheet without a window, from commands on standard input.

#include "driver/sheet_driver.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    duskarn::SheetDriver driver;
    return driver.runAll(std::cin, std::cout, std::cerr);
}
