#include "sheet_driver.h"
#include <gtest/gtest.h>
#include <sstream>
TEST(Smoke, Starts) {
    duskarn::SheetDriver d;
    std::ostringstream out;
    d.run("dump", out);
    EXPECT_FALSE(out.str().empty());
}
