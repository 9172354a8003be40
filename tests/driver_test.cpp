// The headless driver: its commands, the JSON dump and the handling of bad input.

#include "driver/json_writer.h"
#include "phrases.h"
#include "play.h"
#include "sheet/texts.h"

#include <regex>
#include <sstream>

namespace duskarn::testing {
namespace {

struct DriverRun {
    int status;
    std::string out;
    std::string err;
};

// Each call builds a new driver, so runs share no state and two of them can be compared.
DriverRun runDriver(const std::string& input) {
    SheetDriver driver;
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = driver.runAll(in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Driver, DumpsEveryElementByItsName) {
    const DriverRun run = runDriver("dump\n");
    EXPECT_EQ(run.status, 0);
    const std::string& dump = run.out;
    // A dump is a single line, which lets other tests split the output at newlines.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 1);
    EXPECT_TRUE(holds(dump, "{\"race\": 0, \"edits\": {\"Edit1\": \"Erő\", "));
    EXPECT_TRUE(holds(dump, "\"Edit93\": \"Jellemvonások\"}"));
    // The last trait's box, the last of the boxes.
    EXPECT_TRUE(holds(dump, "\"CheckBox" + std::to_string(kCheckBoxCount) +
                                "\": {\"checked\": false, \"visible\": "));
    // The box after the last must be missing, so the dump does not run past the count.
    EXPECT_FALSE(holds(dump, "\"CheckBox" + std::to_string(kCheckBoxCount + 1) + "\""));
    EXPECT_TRUE(holds(dump, "\"Strength minimum\": 1, \"Strength maximum\": 10, "));
    EXPECT_TRUE(holds(dump, "\"Radiation resistance working value\": 10, "
                            "\"Base armour level working value\": 0, "
                            "\"Strength bonus working value\": 0}"));
    EXPECT_TRUE(holds(dump, "\"messages\": [], \"closed\": false}"));
    // The closing quote and colon make this match keys and not texts that happen to mention such a
    // name. Comparing the count with the totals catches a missing or repeated element that the
    // spot checks above would pass over.
    const std::regex key("\"(Edit|CheckBox)[0-9]+\":");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(dump.begin(), dump.end(), key), std::sregex_iterator()),
        kEditCount + kCheckBoxCount);
}

TEST(Driver, MenuMessagesExitAndRestart) {
    const DriverRun run =
        runDriver("menu save\nmenu about\nmenu exit\nclick Button1\nrace 3\ndump\nrestart\ndump\n");
    EXPECT_EQ(run.status, 0);
    // The first newline ends the first dump, so the output splits into the state after the exit
    // and the state after the restart. The dump command itself still works on a closed sheet.
    const auto second = run.out.find('\n') + 1;
    const std::string closed = run.out.substr(0, second), fresh = run.out.substr(second);
    EXPECT_TRUE(holds(closed,
                      "\"messages\": [{\"caption\": \"Karakter mentése\", \"text\": "
                      "\"Fejlesztés alatt! Próbáld PrintScr-el!\"}, {\"caption\": \"Névjegy\", "
                      "\"text\": \"Duskarn Karaktergenerátor v2.0\"}], \"closed\": true}"));
    // After exit, player actions change nothing.
    EXPECT_TRUE(holds(closed, "\"race\": 0,"));
    EXPECT_TRUE(holds(closed, "\"Edit15\": \"5\""));
    // The restart clears the messages and opens the sheet again.
    EXPECT_TRUE(holds(fresh, "\"messages\": [], \"closed\": false}"));
}

TEST(Driver, TypeKeepsTheRestOfTheLineExactly) {
    // One space separates the command from its text, and the rest is kept, so two spaces leave one
    // at the front and the trailing one survives. "type " with nothing after the space empties the
    // field, while "type" without a space is a bad line.
    const DriverRun run = runDriver("type  Ősi \"jó\" \\ vonások \ndump\ntype \ndump\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(holds(run.out, "\"Edit93\": \" Ősi \\\"jó\\\" \\\\ vonások \""));
    EXPECT_TRUE(holds(run.out, "\"Edit93\": \"\""));
}

TEST(Driver, SkipsBlankAndCommentLinesAndCarriageReturns) {
    // The carriage return before a newline must be dropped, or "race 4" and "dump" would not be
    // recognised in input with Windows line ends.
    const DriverRun run = runDriver("\n   \t\n\v\f \r\n# a comment\nrace 4\r\ndump\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "\"race\": 4,"));
}

TEST(Driver, BadLinesAreReportedWithTheirNumberAndChangeNothing) {
    // Races count from 0 and boxes from 1, so the first invalid numbers are kRaceCount and
    // kCheckBoxCount + 1.
    const std::string pastTheLastRace = "race " + std::to_string(kRaceCount);
    const std::string pastTheLastBox = "click CheckBox" + std::to_string(kCheckBoxCount + 1);
    const std::string bad[] = {
        "jump",
        "click",
        "click Button0",
        "click Button15",
        "click Button01",
        "click CheckBox0",
        pastTheLastBox,
        "click Edit1",
        "click Button1 2",
        "race",
        pastTheLastRace,
        "race 07",
        "race -1",
        "race x",
        "menu",
        "menu quit",
        "dump now",
        "restart 1",
        "type",
        "type \xff\xfe",
        "Race 1",
        "click button1",
        "type\tabc",
        "foo bar",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        const DriverRun before = runDriver("dump\n");
        // The bad line stands second, between a click and a dump, so the run shows the number
        // reported and that the driver carries on after it.
        const DriverRun run = runDriver(std::string("click Button3\n") + line + "\ndump\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("duskarn-sheet: line 2: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        const DriverRun good = runDriver("click Button3\ndump\n");
        // The output must equal that of the same run without the bad line. The check after it
        // proves that the click changes the dump, since otherwise this comparison would show
        // little.
        EXPECT_EQ(run.out, good.out);
        EXPECT_NE(before.out, good.out);
    }
    EXPECT_EQ(runDriver("foo bar\n").err, "duskarn-sheet: line 1: unknown command 'foo'\n");
}

TEST(Driver, SurvivesArbitraryBytes) {
    std::string noise;
    // 7919 is odd, so the products run through all 256 byte values before repeating: 0, 239, 222
    // and so on, 16 rounds in 4096 bytes. Newlines are among them, so the noise arrives as several
    // lines.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 256);
    const DriverRun run = runDriver(noise + "\ndump\n");
    EXPECT_EQ(run.status, 2);
    // The dump after the noise is still answered, and the race is the one a new sheet has.
    EXPECT_TRUE(holds(run.out, "\"race\": 0"));
}

// Texts reach JSON as the player typed them: only quotes, backslashes and control characters are
// escaped; every other byte, Hungarian letters and DEL included, passes as it is.
TEST(JsonWriter, EscapesWhatJsonRequiresAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ősi vonások", "\"Ősi vonások\""},
        {"\"jó\" \\ rossz", "\"\\\"jó\\\" \\\\ rossz\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"", "\"\""},
    };
    for (const auto& [text, literal] : cases) {
        std::string out;
        JsonWriter(out).string(text);
        EXPECT_EQ(out, literal);
    }
}

// Separators go between members and items at every depth, also after a nested value closes, and
// never into an empty object or array.
TEST(JsonWriter, SeparatesMembersAndItemsAtEveryDepth) {
    std::string out;
    JsonWriter json(out);
    // The chain puts values after scalars and after closed arrays and objects. The writer has to
    // remember for each open level whether something was written there, because closing a nested
    // value returns to a level that may already need a comma.
    json.beginObject().key("empty").beginArray().endArray();
    json.key("items").beginArray().number(-1).beginArray().boolean(true).boolean(false).endArray();
    json.beginObject().endObject().string("x").endArray();
    json.key("nested").beginObject().key("a").beginObject().key("b").number(2).endObject();
    json.key("c").number(3).endObject().endObject();
    EXPECT_EQ(out, "{\"empty\": [], \"items\": [-1, [true, false], {}, \"x\"], "
                   "\"nested\": {\"a\": {\"b\": 2}, \"c\": 3}}");
}

} // namespace
} // namespace duskarn::testing
