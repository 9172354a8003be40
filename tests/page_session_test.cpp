// The web page's session: it reports exactly what changed, so the page writes only those elements,
// and everything again once the program has been restarted.

#include "web/page_session.h"

#include <gtest/gtest.h>

#include <string>

namespace duskarn::web {
namespace {

// How many times `needle` occurs in `text`.
int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(PageSession, ReportsEverythingFirstThenOnlyWhatChanged) {
    PageSession page;
    const std::string first = page.changes();
    EXPECT_EQ(count(first, "\"Átlagos\""), 7); // every descriptor field
    EXPECT_EQ(count(first, ", true, true]") + count(first, ", false, true]") +
                  count(first, ", false, false]") + count(first, ", true, false]"),
              kCheckBoxCount);
    EXPECT_NE(first.find("\"race\": 0"), std::string::npos);
    EXPECT_NE(first.find("\"started\": true"), std::string::npos);

    EXPECT_EQ(page.changes(),
              "{\"edits\": [], \"boxes\": [], \"messages\": [], \"closed\": false}");

    // "+" on Strength: the value, its word, the points and what follows Strength, nothing else.
    ASSERT_EQ(page.play("click Button1"), "");
    const std::string raised = page.changes();
    for (const char* edit : {"[15, \"6\"]", "[8, \"Jó\"]", "[23, \"4\"]", "[40, \"31\"]"})
        EXPECT_NE(raised.find(edit), std::string::npos) << edit << " in " << raised;
    EXPECT_EQ(raised.find("[1, "), std::string::npos) << raised; // the caption stays
    EXPECT_EQ(raised.find("\"race\""), std::string::npos) << raised;
}

TEST(PageSession, ReportsEachMessageOnceAndTheEndOfTheProgram) {
    PageSession page;
    page.changes();
    ASSERT_EQ(page.play("menu save"), "");
    EXPECT_NE(page.changes().find("[\"Karakter mentése\", \"Fejlesztés alatt! Próbáld "
                                  "PrintScr-el!\", false]"),
              std::string::npos);
    EXPECT_NE(page.changes().find("\"messages\": []"), std::string::npos);

    ASSERT_EQ(page.play("menu exit"), "");
    EXPECT_NE(page.changes().find("\"closed\": true"), std::string::npos);
}

TEST(PageSession, RedrawsEverythingAfterARestart) {
    PageSession page;
    page.changes();
    ASSERT_EQ(page.play("click CheckBox1"), "");
    ASSERT_EQ(page.play("menu exit"), "");
    page.changes();
    // The new program's stamps start again from nothing, below what the page has seen.
    ASSERT_EQ(page.play("restart"), "");
    const std::string fresh = page.changes();
    EXPECT_EQ(count(fresh, "\"Átlagos\""), 7);
    EXPECT_NE(fresh.find("[1, false, true, true]"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("\"closed\": false"), std::string::npos);
    EXPECT_NE(fresh.find("\"started\": true"), std::string::npos);
}

TEST(PageSession, TellsABadLineAndDumpsAsTheDriverDoes) {
    PageSession page;
    EXPECT_EQ(page.play("race 7"), "'race' takes a race index 0..6, not '7'");
    EXPECT_EQ(page.play("dump"), "");
    EXPECT_EQ(page.dump(), SheetDriver().dump());
}

TEST(PageSession, ExplainsAnElementInTheCurrentStateAsTheWindowDoes) {
    std::string ignored;
    PageSession page;
    layout::Explainer window;
    SheetDriver driver;
    for (const char* line : {"", "click Button1", "race 4"}) {
        page.play(line);
        driver.run(line, ignored);
        EXPECT_EQ(page.explain("Button1"),
                  window.explain(driver.generator(), layout::Kind::Button, 1));
        EXPECT_EQ(page.explain("CheckBox21"),
                  window.explain(driver.generator(), layout::Kind::Box, 21));
    }
    page.play("restart");
    page.play("click Button1");
    EXPECT_NE(page.explain("Button1").find("Most: Erő 6 → 7"), std::string::npos);
    EXPECT_NE(page.explain("RadioGroup1Item0").find("ez a faj van kiválasztva"), std::string::npos);
    EXPECT_EQ(page.explain("Edit40").find("Most:"), std::string::npos);
    EXPECT_EQ(page.explain("NoSuchElement"), "");
}

} // namespace
} // namespace duskarn::web
