// Which character a sheet is. The identity is made once and never moves: undo and redo go back
// and forth between characters with theirs, an opened text brings its own, and "Új karakter"
// and a roll make new ones. A text and a link carry it; a text written before identities gets
// the same one whenever it is opened.

#include "phrases.h"
#include "play.h"
#include "walk.h"

#include "generator/action_line.h"
#include "generator/character_input.h"
#include "generator/character_status.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "generator/random_character.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace duskarn::testing {
namespace {

class Identities : public Play {
protected:
    Generator& generator() { return driver.generator(); }
    std::string identity() { return std::string(generator().identity().digits()); }
    std::string text() { return characterText(generator()); }
    static std::string withHeader(std::string_view lines) {
        return std::string(kCharacterHeader) + "\n" + std::string(lines);
    }
};

TEST_F(Identities, AreMadeOnceAndMoveOnlyWithUndoAndRedo) {
    EXPECT_EQ(identity(), "") << "the starting sheet is nobody yet";
    EXPECT_EQ(text(), withHeader(""));
    play("click Button1");
    const std::string first = identity();
    ASSERT_EQ(first.size(), Identity::kDigits);
    play("race 3; click CheckBox12; type Alfa; type Alfa Béta");
    EXPECT_EQ(identity(), first) << "choices and typing keep the character";
    EXPECT_TRUE(holds(text(), "# azonosító: " + first + "\n"));

    play("menu new");
    const std::string second = identity();
    EXPECT_NE(second, first) << "\"Új karakter\" is a new character";
    play("undo");
    EXPECT_EQ(identity(), first);
    play("redo");
    EXPECT_EQ(identity(), second);

    // Back at the start the sheet is nobody again, and its next change a new character.
    play("restart; click Button2; undo");
    EXPECT_EQ(identity(), "");
    play("click Button3");
    EXPECT_NE(identity(), "");
    EXPECT_NE(identity(), first);
    EXPECT_NE(identity(), second);

    // "Új karakter" over a sheet it leaves as it was (a name alone) is another character all the
    // same, and the typing after it is its own.
    play("restart; type Aladár");
    const std::string aladar = identity();
    play("menu new; type Béla");
    EXPECT_NE(identity(), aladar);
    play("undo");
    EXPECT_TRUE(holds(text(), "type Aladár")) << "Béla's typing did not join Aladár's";
    // A name typed and erased is no choice: such a text is not kept.
    play("restart; type K; type ");
    EXPECT_TRUE(choosesNothing(text())) << text();

    // Typing a name and typing it away again leaves the starting sheet nobody.
    play("restart; type Gamma; type ");
    const std::string typedAway = identity();
    play("type " + std::string(fieldLabel(kTraitHeading)));
    EXPECT_EQ(identity(), "") << "typed back to the start from " << typedAway;
}

// The routes that once wrote one kept character into another's file: open a character on a
// fresh sheet, take the opening back, change the sheet. The identity after the undo is the
// sheet's own, never the opened one's.
TEST_F(Identities, TakingAnOpeningBackLeavesTheOpenedCharacterAlone) {
    play("race 2; click Button3; type Teszt Elek");
    const std::string kept = text();
    const std::string keptIdentity = identity();
    struct Route {
        const char* name;
        const char* before; // what the window showed before the opening
    };
    for (const Route& r : {Route{"a fresh window", "restart"},
                           Route{"another character", "restart; race 4; click Button1"}}) {
        SCOPED_TRACE(r.name);
        play(r.before);
        const std::string beforeIdentity = identity();
        ASSERT_EQ(openCharacter(generator(), kept), "");
        EXPECT_EQ(identity(), keptIdentity);
        EXPECT_EQ(text(), kept) << "opening a kept text keeps it as it was";
        play("undo");
        EXPECT_EQ(identity(), beforeIdentity);
        play("click Button2");
        EXPECT_NE(identity(), keptIdentity) << "the change after the undo is not Teszt Elek's";
    }
}

TEST_F(Identities, OpeningTheSameCharacterAgainChangesNothing) {
    play("race 4; click Button2; type Kovács Ödön");
    const std::string kept = text();
    ASSERT_EQ(openCharacter(generator(), kept), "");
    play("undo");
    EXPECT_TRUE(lacks(text(), "Kovács")) << "opening it again was no step of its own";

    // Another version of the same character replaces it, as one step.
    play("redo; click Button2");
    const std::string newer = text();
    ASSERT_EQ(openCharacter(generator(), kept), "");
    EXPECT_EQ(text(), kept);
    play("undo");
    EXPECT_EQ(text(), newer);
}

TEST_F(Identities, TravelInLinksAndTextsWithoutOneGetTheSameOneEveryTime) {
    play("race 4; click Button2; type Kovács Ödön");
    const std::string written = text();
    std::string fromLink;
    ASSERT_EQ(textOfFragment(linkFragment(written), fromLink), "");
    EXPECT_EQ(fromLink, written);

    // A text, and a link, from before identities: the same choices, the same identity.
    const std::string old = withHeader("race 4\nclick Button2\ntype Kovács Ödön\n");
    std::set<std::string> identities;
    for (const std::string& input : {old, old, "#" + linkFragment(old)}) {
        play("restart");
        ASSERT_EQ(openCharacterInput(generator(), input), "");
        identities.insert(identity());
    }
    EXPECT_EQ(identities.size(), 1u);
    EXPECT_NE(*identities.begin(), "");
    // Other choices are another character.
    play("restart");
    ASSERT_EQ(openCharacterInput(generator(), withHeader("race 4\nclick Button3\n")), "");
    EXPECT_FALSE(identities.contains(identity()));
}

TEST_F(Identities, ABadIdentityIsRefused) {
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {withHeader("# azonosító: 12345\nrace 1\n"), "2. sora hibás azonosítót ad"},
        {withHeader("# azonosító: 0123456789ABCDEF0123\n"), "hibás azonosítót ad"},
        {withHeader("# azonosító:0123456789abcdef0123\n"), "hibás azonosítót ad"},
        {withHeader("# azonosító: 0123456789abcdef01234\n"), "hibás azonosítót ad"},
        {withHeader("# azonosító: 0123456789abcdef0123\nrace 1\n# azonosító: "
                    "0123456789abcdef0124\n"),
         "4. sora egy második azonosítót ad"},
    };
    for (const auto& c : cases) {
        CharacterReader reader;
        EXPECT_TRUE(holds(reader.read(c.text), c.says)) << c.text;
    }
    // A link whose identity is damaged is refused as damaged, before its check.
    std::string text;
    EXPECT_NE(textOfFragment("k=iXYZ.r1.x0-0", text), "");
}

TEST_F(Identities, RollingAgainRollsTheSameCharacterUntilItIsTouched) {
    play("race 1; click Button1");
    const std::string before = identity();
    ASSERT_TRUE(playRandomCharacter(generator(), 1));
    const std::string rolled = identity();
    EXPECT_NE(rolled, before);
    ASSERT_TRUE(playRandomCharacter(generator(), 2));
    EXPECT_EQ(identity(), rolled) << "an untouched roll is rolled again, not added";
    play("undo");
    EXPECT_EQ(identity(), rolled);
    play("undo");
    EXPECT_EQ(identity(), before) << "taking the first roll back leaves no rolled character";
    ASSERT_TRUE(playRandomCharacter(generator(), 3));
    play("type Gyors");
    ASSERT_TRUE(playRandomCharacter(generator(), 4));
    EXPECT_NE(identity(), rolled);
}

TEST_F(Identities, ACopyIsANewCharacterNamedAsACopy) {
    for (const char* name : {"type Kovács Ödön", "click Button1"}) {
        play(std::string("restart; race 4; click Button2; ") + name);
        const std::string original = text();
        std::string copy;
        ASSERT_EQ(copiedCharacter(original, copy), "");
        CharacterReader reader;
        ASSERT_EQ(reader.read(copy), "");
        EXPECT_NE(reader.identity(), generator().identity());
        EXPECT_EQ(typedName(reader.character().sheet()),
                  name[0] == 't' ? "Kovács Ödön (másolat)" : "Halálkarom (másolat)");
        EXPECT_EQ(sheetPrint(reader.character().sheet()), sheetPrint(generator().sheet()));
    }
    std::string copy;
    EXPECT_NE(copiedCharacter("nem karakter", copy), "");
}

// "Új karakter" keeps only what its sheet needs of the choices before it: after thirty
// characters in one sitting, the last one's text and link hold its own choices, and rebuild it.
TEST_F(Identities, ANewCharacterCarriesNoChoiceOfTheOneBefore) {
    for (int i = 0; i < 30; ++i) {
        play("race " + std::to_string(i % kRaceCount) + "; click Button" +
             std::to_string(1 + i % 7) + "; type Játékos " + std::to_string(i) + "; menu new");
    }
    play("click Button2; click CheckBox12");
    // What "Új karakter" leaves (the working values the last rules wrote) takes a few of the
    // choices before it to rebuild, never the names or tags of the characters before.
    const std::string last = text();
    EXPECT_TRUE(holds(last, "\nmenu new\nclick Button2\nclick CheckBox12\ntype Játékos 29\n"));
    EXPECT_EQ(last.find("type "), last.rfind("type ")) << last;
    EXPECT_TRUE(lacks(last, "CheckBox12\nclick CheckBox12")) << last;
    EXPECT_LT(std::count(last.begin(), last.end(), '\n'), 16) << last;
    EXPECT_LT(linkFragment(last).size(), 200u);

    // Where the rules carry something over (traits a raised Strength hid stay hidden), the
    // fewest choices that rebuild it stay, and nothing else.
    play("restart; race 2; click CheckBox13; race 0; click Button2; click CheckBox12");
    for (int i = 0; i < 5; ++i) play("click Button1");
    play("menu new");
    const std::string carried = text();
    SheetDriver replay;
    std::istringstream in(carried + "dump\n");
    std::ostringstream out, err;
    ASSERT_EQ(replay.runAll(in, out, err), 0) << err.str();
    EXPECT_EQ(withoutMessages(out.str().substr(0, out.str().size() - 1)),
              withoutMessages(driver.dump()));
    EXPECT_TRUE(lacks(carried, "race 2")) << carried;
    EXPECT_TRUE(lacks(carried, "CheckBox")) << carried;
}


TEST(FileStem, NamesAFileEveryFileSystemTakes) {
    const struct {
        std::string name;
        std::string stem;
    } cases[] = {
        {"Kovács Ödön", "Kovács Ödön"},
        {"a/b\\c", "a_b_c"},
        {"<Ork>: \"Gyilkos\" | ki? *", "_Ork__ _Gyilkos_ _ ki_ _"},
        {"sor\ttörés\x01", "sor_törés_"},
        {"  .rejtett.  ", "_rejtett"},
        {"...", "Karakter"},
        {"", "Karakter"},
        {"con", "_con"},
        {"NUL.txt", "_NUL.txt"},
        {"Com7", "_Com7"},
        {"COM", "COM"},
        {"Consuela", "Consuela"},
        {"conin$", "_conin$"},
        {"LPT\u00B9", "_LPT\u00B9"},
        {"Ödön\u202Etxt.exe", "Ödön_txt.exe"},
        {"a\u0085b", "a_b"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileStem(c.name), c.stem) << c.name;
    // Long names are cut between characters, leaving room for a number and the suffix.
    std::string accented = "x";
    for (int i = 0; i < 200; ++i) accented += "ő";
    for (const std::string& name : {std::string(500, 'a'), accented}) {
        const std::string stem = fileStem(name);
        EXPECT_LE(stem.size() + kFileNumberBytes + kCharacterFileSuffix.size(), kFileNameBytes);
        EXPECT_GT(stem.size() + kFileNumberBytes + kCharacterFileSuffix.size() + 2, kFileNameBytes);
        EXPECT_TRUE(validUtf8(stem)) << stem;
    }
}

} // namespace
} // namespace duskarn::testing
