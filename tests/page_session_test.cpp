// The web page's session: it reports exactly what changed, so the page writes only those elements,
// and everything again once the program has been restarted.

#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "phrases.h"
#include "sheet/texts.h"
#include "web/page_session.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace duskarn::web {
namespace {

using testing::holds;
using testing::lacks;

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
    EXPECT_TRUE(holds(first, "\"race\": 0"));
    EXPECT_TRUE(holds(first, "\"started\": true"));

    const std::string none = page.changes();
    EXPECT_TRUE(none.starts_with(
        "{\"edits\": [], \"boxes\": [], \"messages\": [], \"closed\": false, \"notice\": \"\", "
        "\"status\": {"))
        << none;
    EXPECT_TRUE(none.ends_with("\"unavailable\": []}")) << none;

    // "+" on Strength: the value, its word, the points and what follows Strength, nothing else.
    ASSERT_EQ(page.play("click Button1"), "");
    const std::string raised = page.changes();
    for (const char* edit : {"[\"Edit15\", \"6\"]", "[\"Edit8\", \"Jó\"]", "[\"Edit23\", \"4\"]",
                             "[\"Edit40\", \"31\"]"})
        EXPECT_TRUE(holds(raised, edit)) << edit << " in " << raised;
    EXPECT_TRUE(lacks(raised, "[\"Edit1\", ")) << raised; // the caption stays
    EXPECT_TRUE(lacks(raised, "\"race\": 0")) << raised;
}

// The "Játék" panel reads the character at the table from one call: the hit points it has now
// against the maximum they are out of, which is the sheet's Életerő until the first hit and where
// the sheet has no number the one typed; and the notes go in whole, as one step.
TEST(PageSession, TellsTheTableAndTakesTheNotesAsOneStep) {
    PageSession page;
    const std::string life(page.dump().substr(page.dump().find("\"Edit40\": \"") + 11));
    const std::string full = life.substr(0, life.find('"'));
    EXPECT_TRUE(holds(page.table(), "\"hp\": null"));
    EXPECT_TRUE(
        holds(page.table(), "\"maxTyped\": false, \"full\": " + full + ", \"now\": " + full));
    ASSERT_EQ(page.play("hp 5"), "");
    EXPECT_TRUE(holds(page.table(), "\"full\": " + full + ", \"now\": 5"));

    // Three lines and a blank one after them: one step, and the blank line is no part of them.
    ASSERT_EQ(page.setNotes("első\n\nharmadik\n"), "");
    EXPECT_TRUE(holds(page.table(), "\"notes\": \"első\\n\\nharmadik\\n\""));
    // A line the notes cannot hold refuses the whole text, and nothing changes.
    EXPECT_NE(page.setNotes("jó\nrossz\tsor"), "");
    EXPECT_TRUE(holds(page.table(), "\"notes\": \"első\\n\\nharmadik\\n\""));
    ASSERT_EQ(page.play("undo"), "");
    EXPECT_TRUE(holds(page.table(), "\"notes\": \"\", \"life\""));
    EXPECT_TRUE(holds(page.table(), "\"now\": 5"));

    // The Robot's Életerő is no number: the maximum is the one typed, and none until then.
    ASSERT_EQ(page.play("race " + std::to_string(raceNamed("Robot"))), "");
    EXPECT_TRUE(holds(page.table(), "\"maxTyped\": true, \"full\": null"));
    ASSERT_EQ(page.play("hpmax 30"), "");
    EXPECT_TRUE(holds(page.table(), "\"maxTyped\": true, \"full\": 30"));
}

TEST(PageSession, ReportsEachMessageOnceAndTheEndOfTheProgram) {
    PageSession page;
    page.changes();
    ASSERT_EQ(page.play("menu save"), "");
    EXPECT_TRUE(holds(page.changes(), "[\"Karakter mentése\", \"Fejlesztés alatt! Próbáld "
                                      "PrintScr-el!\", false]"));
    EXPECT_TRUE(holds(page.changes(), "\"messages\": []"));

    ASSERT_EQ(page.play("menu exit"), "");
    EXPECT_TRUE(holds(page.changes(), "\"closed\": true"));
}

// One answer draws an event: what changed, the notice, the bar and the controls out of use, as
// the session's own calls give them.
TEST(PageSession, OneAnswerHoldsWhatToTellThePlayer) {
    PageSession page;
    page.changes();
    for (const char* line : {"click CheckBox1", "click Button1", "click Button1", "click Button1",
                             "click Button1", "click Button1", "race 2"})
        ASSERT_EQ(page.play(line), "");
    const std::string answer = page.changes(true);
    std::string notice;
    appendJsonString(notice, page.notice(true));
    EXPECT_TRUE(holds(answer, "\"notice\": " + notice)) << answer;
    EXPECT_TRUE(lacks(answer, "\"notice\": \"\"")) << answer;
    EXPECT_TRUE(holds(answer, "\"status\": " + page.status())) << answer;
    EXPECT_TRUE(holds(answer, "\"unavailable\": " + page.unavailable() + "}")) << answer;
    ASSERT_EQ(page.play("menu exit"), "");
    EXPECT_TRUE(holds(page.changes(true), "\"notice\": \"\"")) << "the end screen says it all";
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
    EXPECT_TRUE(holds(fresh, "[\"CheckBox1\", false, true, true]")) << fresh;
    EXPECT_TRUE(holds(fresh, "\"closed\": false"));
    EXPECT_TRUE(holds(fresh, "\"started\": true"));
}

TEST(PageSession, TellsABadLineAndDumpsAsTheDriverDoes) {
    PageSession page;
    const std::string beyond = std::to_string(kRaceCount);
    EXPECT_EQ(page.play("race " + beyond), "'race' takes a race index 0.." +
                                               std::to_string(kRaceCount - 1) + ", not '" + beyond +
                                               "'");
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
    EXPECT_TRUE(holds(page.explain("Button1"), "Most: Erő 6 → 7"));
    EXPECT_TRUE(holds(page.explain("RadioGroup1Item0"), "ez a faj van kiválasztva"));
    EXPECT_TRUE(lacks(page.explain("Edit40"), "Most:"));
    EXPECT_EQ(page.explain("NoSuchElement"), "");
    // The changing part alone, which the page adds to what the document says of the control.
    EXPECT_TRUE(page.explain("Button1").ends_with(" " + page.now("Button1")))
        << page.now("Button1");
    EXPECT_TRUE(page.now("Button1").starts_with("Most: Erő 6 → 7"));
    EXPECT_TRUE(page.now("CheckBox1", layout::ChangeDetail::Complete).starts_with("Most: "));
    EXPECT_EQ(page.now("Edit40"), "");
    EXPECT_EQ(page.now("NoSuchElement"), "");
}

// The dump without its message boxes, which a kept or shared character does not carry.
std::string sheetOf(const PageSession& page) {
    std::string dump = page.dump();
    const auto from = dump.find(", \"messages\": ");
    return dump.erase(from, dump.rfind(", \"closed\": ") - from);
}

TEST(CharacterLink, CarriesTheSheetOfRandomGamesToAnotherPage) {
    std::mt19937 random(7);
    PageSession page;
    for (int i = 0; i < 600; ++i) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        const int n = std::uniform_int_distribution<int>(1, kCheckBoxCount)(random);
        const std::string line = roll < 40   ? "click Button" + std::to_string(n % kButtonCount + 1)
                                 : roll < 80 ? "click CheckBox" + std::to_string(n)
                                 : roll < 86 ? "race " + std::to_string(n % kRaceCount)
                                 : roll < 92 ? "undo"
                                 : roll < 96 ? "type Kovács. Ödön/%20" + std::to_string(n)
                                             : "menu new";
        page.play(line);
        if (i % 20 != 0) continue;
        const std::string fragment = page.link();
        EXPECT_EQ(fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                             "0123456789-_~.%="),
                  std::string::npos)
            << fragment;
        std::string text;
        ASSERT_EQ(textOfFragment(fragment, text), "") << fragment;
        EXPECT_EQ(text, page.character()) << fragment;
        PageSession other;
        ASSERT_EQ(other.openLink(fragment), "") << fragment;
        ASSERT_EQ(sheetOf(other), sheetOf(page)) << fragment;
    }
}

TEST(CharacterLink, ATypicalCharacterFitsAShortLink) {
    PageSession page;
    for (const char* line :
         {"race 4", "click Button1", "click Button1", "click Button1", "click Button2",
          "click Button2", "click Button6", "click Button6", "click Button6", "click CheckBox2",
          "click CheckBox9", "click CheckBox15", "click CheckBox22", "click CheckBox40",
          "type Kovács Ödön, a bátor"})
        ASSERT_EQ(page.play(line), "") << line;
    const std::string fragment = page.link();
    EXPECT_LE(fragment.size(), 120u) << fragment;
    EXPECT_TRUE(holds(fragment, "r4.3b1.2b2.")) << fragment;
}

TEST(CharacterLink, ABadLinkIsToldAndChangesNothing) {
    const std::string header = std::string(kCharacterHeader) + "\n";
    // A typical character's link, and every cut a chat program or a hand might make of it.
    PageSession typical;
    for (const char* line : {"race 4", "click Button1", "click Button1", "click CheckBox9",
                             "click CheckBox22", "type Kovács Ödön"})
        ASSERT_EQ(typical.play(line), "") << line;
    const std::string link = typical.link();
    const struct {
        std::string fragment;
        std::string says;
    } fixed[] = {
        {"", "nem Duskarn-karakter"},
        {"x=r4", "nem Duskarn-karakter"},
        {"k=" + std::string(limits::kLinkBytes, 'n'), "túl hosszú"},
        // Tokens the writer never makes, whatever their check says.
        {"k=r4.q1.x1-1", "hiányos vagy sérült"},
        {"k=r4..b1.x1-1", "hiányos vagy sérült"},
        {"k=r04.x1-1", "hiányos vagy sérült"},
        {"k=1b1.x1-1", "hiányos vagy sérült"},
        {"k=1000b1.x1-1", "hiányos vagy sérült"},
        {"k=tA%0Aclick%20Button1.x1-1", "hiányos vagy sérült"},
        {"k=tA%G0.x1-1", "hiányos vagy sérült"},
        {"k=tA<b>.x1-1", "hiányos vagy sérült"},
        // More than a text may hold: told as too long, not as cut.
        {"k=" +
             [] {
                 std::string many;
                 for (int i = 0; i < 70; ++i) many += "999n.";
                 return many;
             }() +
             "x1-1",
         "A link túl hosszú: a karakterszöveg, amelyet hordoz, legfeljebb 512 KB lehet."},
        // Whole links of characters this version cannot build: the player never saw their lines.
        {linkFragment(header + "race 9\n"), "a program egy másik változata írta"},
        {linkFragment(header + "click CheckBox47\n"), "a program egy másik változata írta"},
        {linkFragment(header + "type A\xFF\n"), "a program egy másik változata írta"},
        // One letter changed, and the check without its text.
        {std::string(link).replace(link.find("r4"), 2, "r5"), "hiányos vagy sérült"},
        {"k=" + link.substr(link.rfind('.') + 1), "hiányos vagy sérült"},
    };
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& c : fixed) cases.emplace_back(c.fragment, c.says);
    for (std::size_t eighth = 1; eighth < 8; ++eighth)
        cases.emplace_back(link.substr(0, link.size() * eighth / 8), "hiányos vagy sérült");
    cases.emplace_back(link.substr(0, link.size() - 1), "hiányos vagy sérült");

    PageSession page;
    ASSERT_EQ(page.play("race 2"), "");
    const std::string before = page.dump();
    for (const auto& [fragment, says] : cases) {
        const std::string error = page.openLink(fragment);
        EXPECT_TRUE(holds(error, says)) << fragment.substr(0, 80) << " said: " << error;
        EXPECT_TRUE(lacks(error, "sora")) << error;
        EXPECT_EQ(page.dump(), before) << fragment.substr(0, 80);
    }
    ASSERT_EQ(page.openLink(link), "");
    EXPECT_EQ(sheetOf(page), sheetOf(typical));
}

TEST(PageSession, RestoresAKeptCharacterChoiceByChoice) {
    PageSession kept;
    for (const char* line : {"race 3", "click Button2", "click CheckBox13", "type Régi"})
        ASSERT_EQ(kept.play(line), "");
    PageSession page;
    ASSERT_EQ(page.play("click Button5"), "");
    EXPECT_NE(page.restore(kept.character() + "menu exit\n"), "");
    EXPECT_EQ(page.restore("garbage"), std::string("A karakterszöveg 1. sora nem „") +
                                           std::string(kCharacterHeader) +
                                           "”, így ez nem karakterszöveg.");
    ASSERT_EQ(page.restore(kept.character()), "");
    EXPECT_EQ(sheetOf(page), sheetOf(kept));
    // The same character, which the page keeps under the same entry.
    const std::string identity = kept.identity();
    ASSERT_EQ(identity.size(), Identity::kDigits);
    EXPECT_EQ(page.identity(), identity);
    EXPECT_EQ(page.character(), kept.character());
    // Undo takes back the typing, then the tag: one choice at a time.
    ASSERT_EQ(page.play("undo"), "");
    ASSERT_EQ(page.play("undo"), "");
    ASSERT_EQ(kept.play("type Jellemvonások"), "");
    ASSERT_EQ(kept.play("click CheckBox13"), "");
    EXPECT_EQ(sheetOf(page), sheetOf(kept));
    EXPECT_EQ(page.identity(), identity);
    // Back to the starting sheet it is nobody; the first choice played again is the character.
    ASSERT_EQ(page.play("undo"), "");
    ASSERT_EQ(page.play("undo"), "");
    EXPECT_EQ(page.identity(), "");
    EXPECT_TRUE(lacks(page.status(), "\"undo\": true"));
    ASSERT_EQ(page.play("redo"), "");
    EXPECT_EQ(page.identity(), identity);
    // A kept character made after "Új karakter" comes back as itself too, not as another new
    // one the "Új karakter" among its choices would make.
    PageSession after;
    for (const char* line : {"race 2", "click Button3", "menu new", "click Button1"})
        ASSERT_EQ(after.play(line), "");
    ASSERT_EQ(page.restore(after.character()), "");
    EXPECT_EQ(page.identity(), after.identity());
    EXPECT_EQ(page.character(), after.character());
    // The name kept is a step of its own: typing after the restore starts the next one.
    ASSERT_EQ(page.restore(std::string(kCharacterHeader) + "\ntype Kovács\n"), "");
    ASSERT_EQ(page.play("type Kovács Ö"), "");
    ASSERT_EQ(page.play("undo"), "");
    EXPECT_TRUE(holds(page.dump(), "\"Edit93\": \"Kovács\""));
}

// The page shows a control a click would change nothing on as out of use, and says why.
TEST(PageSession, NamesTheControlsAClickWouldChangeNothingOn) {
    PageSession page;
    EXPECT_EQ(page.unavailable(), "[]") << "at the start every control acts";
    for (const char* line :
         {"click Button1", "click Button1", "click Button1", "click Button1", "click Button1"})
        ASSERT_EQ(page.play(line), "");
    // No points left: every "+" changes nothing, Strength's because it is at its maximum too.
    const std::string spent = page.unavailable();
    EXPECT_TRUE(holds(spent, "[\"Button1\", \"az Erő már a maximumán van\"]")) << spent;
    EXPECT_TRUE(holds(spent, "[\"Button2\", \"nincs elosztható karakterpont\"]")) << spent;
    EXPECT_TRUE(lacks(spent, "\"Button8\"")) << "Strength can go down: " << spent;
    // A box that acts is never named; nor is anything once the program has ended.
    EXPECT_TRUE(lacks(spent, "CheckBox1\"")) << spent;
    ASSERT_EQ(page.play("menu exit"), "");
    EXPECT_EQ(page.unavailable(), "[]");
}

TEST(PageSession, TellsTheBarWhatIsUsedAndWhatCanBeTakenBack) {
    PageSession page;
    EXPECT_EQ(page.status(),
              "{\"undo\": false, \"redo\": false, \"tags\": [0, 3], \"traits\": [0, 2], "
              "\"name\": \"\", \"race\": \"Ember\", \"title\": \"Ember\", "
              "\"windowTitle\": \"Duskarn Karaktergenerátor v2.0\", "
              "\"counts\": \"5 karakterpont · 0/3 megjelölés · 0/2 jellemvonás\", "
              "\"closed\": false}");
    for (const char* line :
         {"click CheckBox1", "click CheckBox2", "click CheckBox22", "undo", "type  Kovács Ödön "})
        ASSERT_EQ(page.play(line), "");
    EXPECT_EQ(page.status(),
              "{\"undo\": true, \"redo\": false, \"tags\": [2, 3], \"traits\": [0, 2], "
              "\"name\": \"Kovács Ödön\", \"race\": \"Ember\", "
              "\"title\": \"Kovács Ödön · Ember\", "
              "\"windowTitle\": \"\u2068Kovács Ödön\u2069 – Duskarn Karaktergenerátor v2.0\", "
              "\"counts\": \"5 karakterpont · 2/3 megjelölés · 0/2 jellemvonás\", "
              "\"closed\": false}");
    // Lapátkezű with Ökölharc among three tags adds a tag no box can take until one is released.
    for (const char* line : {"menu new", "race 3", "click CheckBox4", "click CheckBox9",
                             "click CheckBox10", "click CheckBox41"})
        ASSERT_EQ(page.play(line), "");
    EXPECT_TRUE(holds(page.status(), "3/4 megjelölés (újat csak egy megjelölés levétele után)"))
        << page.status();
    ASSERT_EQ(page.play("click CheckBox9"), "");
    EXPECT_TRUE(holds(page.status(), "2/4 megjelölés ·")) << page.status();
    ASSERT_EQ(page.play("menu exit"), "");
    EXPECT_TRUE(holds(page.status(), "\"closed\": true")) << page.status();
}

TEST(PageSession, NoticesSayWhatAClickClearedOrReplaced) {
    struct Case {
        const char* name;
        std::vector<const char*> before; // played first
        const char* line;                // the event told of
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"a race change",
         {"race 4", "click CheckBox2", "click CheckBox21"},
         "race 1",
         "Fajváltás: a képességek és a karakterpontok az új faj kezdő állapotát kapták; "
         "törölve: Nagy fegyverhasználat megjelölése, Tagbaszakadt."},
        {"a released trait",
         {"click CheckBox21", "click CheckBox5"},
         "click CheckBox21",
         "Jellemvonás levéve (Tagbaszakadt): a képességek és a karakterpontok a faj "
         "kezdőértékeire álltak vissza; törölve: Közelharc megjelölése."},
        {"a new character",
         {"click Button8"},
         "menu new",
         "Új karakter: a lap visszaállt a kezdő állapotába."},
        // The traits a raised statistic hid stay hidden after "Új karakter": said, by name.
        {"a new character after raises",
         {"click Button1", "click Button1", "click Button1", "click Button1", "click Button1",
          "click CheckBox5"},
         "menu new",
         "Új karakter: a kezdő értékek álltak vissza, de rejtve maradt: Tagbaszakadt, Áldott; "
         "törölve: Közelharc megjelölése."},
        // The rules leave the name where it was: the notice says it stayed.
        {"a new character with a name",
         {"click Button8", "type Teszt Elek"},
         "menu new",
         "Új karakter: a kezdő értékek álltak vissza; a név megmaradt: Teszt Elek."},
        {"a tag taken back", {"click CheckBox5"}, "click CheckBox5", ""},
        {"a race change that changed nothing", {}, "race 0", ""},
    };
    for (const Case& c : cases) {
        PageSession page;
        for (const char* line : c.before) ASSERT_EQ(page.play(line), "") << c.name;
        ASSERT_EQ(page.play(c.line), "") << c.name;
        EXPECT_EQ(page.notice(false), c.notice) << c.name;
    }
    PageSession page;
    ASSERT_EQ(page.open(std::string(kCharacterHeader) + "\nrace 2\n"), "");
    EXPECT_EQ(page.notice(true), "Megnyitottad a karaktert; az előzőt a Visszavonás hozza "
                                 "vissza. Az előző karakter megmaradt a Karaktereim között.");
}

TEST(PageSession, SummarisesAKeptTextWithoutOpeningIt) {
    PageSession kept;
    for (const char* line : {"race 4", "click Button1", "type Kovács \"Ödön\""})
        ASSERT_EQ(kept.play(line), "");
    PageSession page;
    const std::string before = page.dump();
    EXPECT_EQ(page.summary(kept.character()),
              "{\"identity\": \"" + kept.identity() +
                  "\", \"race\": 4, \"heading\": \"Kovács \\\"Ödön\\\"\"}");
    EXPECT_TRUE(holds(page.summary("race 2"), "\"error\": \"A karakterszöveg 1. sora"));
    EXPECT_EQ(page.dump(), before) << "a summary opens nothing";
    // A text kept before texts carried identities is found by the identity it opens as, whether
    // opened or brought back.
    const std::string older = std::string(kCharacterHeader) + "\nrace 2\n";
    const std::string summary = page.summary(older);
    PageSession opened;
    ASSERT_EQ(opened.open(older), "");
    EXPECT_EQ(summary, "{\"identity\": \"" + opened.identity() + "\", \"race\": 2}");
    ASSERT_EQ(page.restore(older), "");
    EXPECT_EQ(page.identity(), opened.identity());
}

TEST(PageSession, CopiesAKeptTextAsANewCharacter) {
    PageSession kept;
    for (const char* line : {"race 4", "click Button1", "type Kovács Ödön"})
        ASSERT_EQ(kept.play(line), "");
    PageSession page;
    const std::string answer = page.copy(kept.character());
    EXPECT_TRUE(holds(answer, "type Kovács Ödön (másolat)\\n")) << answer;
    EXPECT_TRUE(holds(answer, std::string(kIdentityLine))) << answer;
    EXPECT_TRUE(lacks(answer, kept.identity())) << "a copy is a character of its own: " << answer;
    EXPECT_TRUE(holds(page.copy("race 2"), "{\"error\": \"A karakterszöveg 1. sora"));
}

TEST(PageSession, NamesTheDownloadedFileAsTheWindowNamesItsFiles) {
    const std::string suffix(kCharacterFileSuffix);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"no name: the race", {}, std::string(raceName(0)) + suffix},
        {"another race", {"race 4"}, std::string(raceName(4)) + suffix},
        {"the name, trimmed", {"race 4", "type  Kovács Ödön "}, "Kovács Ödön" + suffix},
        {"the name taken back", {"race 4", "type Kovács Ödön", "undo"},
         std::string(raceName(4)) + suffix},
        {"separators and controls", {"type a/b\\c\x01" "d\u202Ee"}, "a_b_c d_e" + suffix},
        {"a reserved device name", {"type CON"}, "_CON" + suffix},
        {"a leading dot", {"type .Ödön."}, "_Ödön" + suffix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageSession page;
        for (const std::string& line : c.lines) ASSERT_EQ(page.play(line), "") << line;
        EXPECT_EQ(page.fileName(), c.file);
    }

    // The longest name the heading takes is cut between its letters, with room left for the
    // number that tells two files of one name apart.
    PageSession page;
    std::string longest;
    for (int i = 0; i < 1000; ++i) longest += "Ő";
    ASSERT_EQ(page.play("type " + longest), "");
    const std::string file = page.fileName();
    ASSERT_TRUE(file.ends_with(suffix)) << file;
    const std::string stem = file.substr(0, file.size() - suffix.size());
    EXPECT_LE(file.size() + kFileNumberBytes, kFileNameBytes) << file;
    EXPECT_FALSE(stem.empty());
    EXPECT_TRUE(longest.starts_with(stem)) << stem;
    EXPECT_EQ(stem.size() % std::string("Ő").size(), 0u) << stem;
}

} // namespace
} // namespace duskarn::web
