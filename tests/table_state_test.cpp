// The character at the table: each play line changes only the play state, a bad one changes
// nothing and says why, the character text carries the state exactly, and undo takes each change
// back as one step.

#include "generator/character_link.h"
#include "generator/character_text.h"
#include "generator/table_lines.h"
#include "phrases.h"
#include "play.h"

namespace duskarn::testing {
namespace {

TEST_F(Play, EachTableLineChangesOnlyTheTableAndABadOneNothing) {
    struct Case {
        const char* line;
        const char* refused; // a phrase of the reason; nullptr for a good line
    };
    const Case cases[] = {
        {"hp 25", nullptr},
        {"hp -3", nullptr},
        {"hpmax 40", nullptr},
        {"xp 350", nullptr},
        {"level 2", nullptr},
        {"money 120", nullptr},
        {"item Vadászpuska | 1 | 3d6, 20 m, 12 lőszer", nullptr},
        {"item Kötél |  2 |", nullptr},
        {"note A romok alatt egy ajtó.", nullptr},
        {"note", nullptr},
        {"hp 100000", "a jelenlegi Életerő egy egész szám"},
        {"hp 025", "egész szám"},
        {"hp", "egész szám"},
        {"hpmax 0", "az Életerő maximuma"},
        {"level 0", "a Szint"},
        {"xp -1", "a Tapasztalat"},
        {"money 1e3", "a Pénz"},
        {"item Kés", "három részből"},
        {"item  | 1 | x", "nincs neve"},
        {"item Kés | sok | x", "mennyisége"},
        {"item Kés | 1 | \x01", "vezérlőkaraktert"},
        {"item Kés | 1 | \xff", "UTF-8"},
        {"itemdel 1", "nem létező"},
        {"itemset 2 Kés | 1 |", "nem létező"},
        {"noteclear x", "nem a karakter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        play("restart; race 3; click Button1");
        const std::string before = driver.dump();
        const std::string sheetBefore = before.substr(0, before.find("\"play\""));
        std::string printed;
        const std::string error = driver.run(c.line, printed);
        const std::string after = driver.dump();
        if (c.refused) {
            EXPECT_TRUE(holds(error, c.refused));
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(error, "");
            EXPECT_NE(after, before);
            EXPECT_EQ(after.substr(0, after.find("\"play\"")), sheetBefore);
        }
    }
}

TEST_F(Play, TheTextCarriesTheTableAndUndoTakesEachChangeBack) {
    play("restart; race 2; click CheckBox21; type Szabó Bence");
    const std::string built = driver.dump();
    const std::vector<std::string> lines = {
        "hp 25", "xp 350", "level 2", "money 120",
        "item Vadászpuska | 1 | 3d6, 20 m, 12 lőszer", "item Kötél | 2 |",
        "itemset 2 Kötél | 3 | 10 m", "item Kés | 1 |", "itemmove 3 1", "itemdel 2",
        "note A romok alatt egy ajtó.", "note", "note  behúzva  "};
    std::vector<std::string> dumps{built};
    for (const std::string& line : lines) {
        play(line);
        dumps.push_back(driver.dump());
    }
    // The text rebuilds sheet and table exactly, and writes them as they are now.
    const std::string text = characterText(driver.generator());
    EXPECT_TRUE(holds(text, "type Szabó Bence\nhp 25\nxp 350\nlevel 2\nmoney 120\n"
                            "item Kés | 1 |\nitem Kötél | 3 | 10 m\n"));
    EXPECT_TRUE(holds(text, "note A romok alatt egy ajtó.\nnote\nnote  behúzva\n"));
    CharacterReader reader;
    ASSERT_EQ(reader.read(text), "");
    EXPECT_EQ(reader.character().sheet().table(), driver.generator().sheet().table());
    const std::string reread = characterText(reader.character());
    EXPECT_EQ(reread.substr(reread.find("type ")), text.substr(text.find("type ")));
    // The link carries it as the text does.
    std::string fromLink;
    ASSERT_EQ(textOfFragment(linkFragment(text), fromLink), "");
    EXPECT_EQ(fromLink, text);
    // Each change is one step back.
    for (std::size_t i = dumps.size() - 1; i > 0; --i) {
        SCOPED_TRACE(lines[i - 1]);
        play("undo");
        EXPECT_EQ(driver.dump(), dumps[i - 1]);
    }
    play("redo");
    EXPECT_EQ(driver.dump(), dumps[1]);
    // "Új karakter" starts the table afresh, and its undo brings it back.
    play("menu new");
    EXPECT_TRUE(driver.generator().sheet().table().empty());
    play("undo");
    EXPECT_EQ(driver.dump(), dumps[1]);
}

TEST(TableText, ABadTableLineInATextIsRefusedWithItsLine) {
    CharacterReader reader;
    const std::string error =
        reader.read(std::string(kCharacterHeader) + "\nrace 1\nhp 20\nlevel 0\n");
    EXPECT_TRUE(holds(error, "A karakterszöveg 4. sora a Szint")) << error;
}

} // namespace
} // namespace duskarn::testing
