/*
 * Holds the fixed Hungarian texts of the sheet: field labels, trait captions and the words that
 * describe a statistic's value. Labels are listed by field number and spread at compile time into
 * a table indexed by that number, which fieldLabel reads. Static assertions reject a label table
 * with clashing or empty entries and a trait without a caption. Both lookup functions answer a
 * number out of range with an empty text, which callers can test for.
 */
#include "texts.h"

#include <algorithm>
#include <iterator>

namespace duskarn {
namespace {

struct Label {
    int edit;
    std::string_view text;
};

// The numbers must agree with captionField in elements.h: Traps is skill 11, so its label belongs
// to 55 + 11 = 66. Fields not listed, such as the value fields from Edit74 to Edit92, start empty.
constexpr Label kLabels[] = {
    {1, "Erő"},
    {2, "Érzékelés"},
    {3, "Állóképesség"},
    {4, "Karizma"},
    {5, "Intelligencia"},
    {6, "Ügyesség"},
    {7, "Szerencse"},
    {22, "Elosztható karakterpontok"},
    {24, "Képességek"},
    {25, "Másodlagos képességek"},
    {26, "Életerő (HP)"},
    {27, "Teherbírás"},
    {28, "Akció Pontok (AP)"},
    {29, "Kezdő érték"},
    {30, "Erő bónusz"},
    {31, "Kritikus esély"},
    {32, "Gyógyulás mértéke"},
    {33, "Méregellenállás"},
    {34, "Sugárzás ellenállás"},
    {35, "Gáz ellenállás"},
    {36, "Elektromosság ellenállás"},
    {37, "Alap páncélszint (PSZ)"},
    {38, "HP / Szint"},
    {39, "KP / Szint"},
    {54, "Képzettségek"},
    {55, "Kis fegyverhasználat"},
    {56, "Nagy fegyverhasználat"},
    {57, "Energia fegyverhasználat"},
    {58, "Ökölharc"},
    {59, "Közelharc"},
    {60, "Fegyverdobás"},
    {61, "Elsősegély"},
    {62, "Doktor / orvoslás"},
    {63, "Lopózás"},
    {64, "Zárnyitás"},
    {65, "Zsebmetszés"},
    {66, "Csapdák"},
    {67, "Tudományok"},
    {68, "Javítás"},
    {69, "Vezetés"},
    {70, "Beszéd"},
    {71, "Üzletelés"},
    {72, "Szerencsejátékok"},
    {73, "Túlélés"},
    {93, "Jellemvonások"},
};

// The labels by field number, looked up directly: the sheet asks for all 93 at every start.
constexpr std::array<std::string_view, kEditCount + 1> labelsByField() {
    // One slot more than there are fields, so that a field number is its own index; slot 0 stays
    // empty. Since the table is evaluated at compile time, a label numbered beyond the array does
    // not compile.
    std::array<std::string_view, kEditCount + 1> byField{};
    for (const Label& l : kLabels) byField[static_cast<std::size_t>(l.edit)] = l.text;
    return byField;
}
// Being a compile-time constant, it is ready even for a sheet created during static
// initialisation.
constexpr auto kLabelOfField = labelsByField();

// No two labels share a field, and none is empty.
constexpr bool eachLabelHasAFieldOfItsOwn() {
    const auto byField = labelsByField();
    std::size_t filled = 0;
    // A second label for a field overwrites the first, and an empty text is not counted. Either
    // way the 45 entries would fill only 44 slots and the comparison below would fail.
    for (std::size_t n = 0; n < byField.size(); ++n) filled += byField[n].empty() ? 0 : 1;
    return filled == std::size(kLabels);
}
static_assert(eachLabelHasAFieldOfItsOwn());

} // namespace

std::string_view fieldLabel(EditId edit) {
    // An invalid number gets the same answer as a field without a label, so isLabelField is false
    // for both.
    if (edit.n < 1 || edit.n > kEditCount) return {};
    return kLabelOfField[static_cast<std::size_t>(edit.n)];
}

// Every label has a text, so a field holds one exactly when it has a text from creation.
bool isLabelField(EditId edit) { return !fieldLabel(edit).empty(); }

// clang-format off
constexpr std::array<std::string_view, kTraitCount> kTraitCaptionTexts{
    "Gyors anyagcsere", "Tagbaszakadt", "Cingár",          "Egykezes",       "Fineszes",
    "Kamikaze",         "Nehézkezű",    "Gyorstüzelő",     "Vérengző",       "Átkozott",
    "Jó természetű",    "Szerfüggő",    "Szertűrő",        "Éjjellátó",      "Képzett",
    "Áldott",           "Szexepil",     "Derengő",         "Technomágus",    "Halálfélelem",
    "Vegyibőr",         "Lapátkezű",    "Szelidített",     "Veszett",        "Laza csavarozás",
    "Célzóberendezés",  "EMP árnyékolás", "Béta szoftver",
};
// clang-format on
static_assert(std::none_of(kTraitCaptionTexts.begin(), kTraitCaptionTexts.end(),
                           [](std::string_view caption) { return caption.empty(); }),
              "every trait has its caption");
// The captions follow the order of Trait, so index(t) finds them: Cingar is 2, "Cingár". The check
// above needs a constexpr array, hence the separate table this one is copied from.
const std::array<std::string_view, kTraitCount> kTraitCaptions = kTraitCaptionTexts;

// clang-format off
const std::array<std::string_view, 10> kDescriptorWords{
    "Nagyon rossz", "Rossz", "Szegényes", "Elmegy",  "Átlagos",
    "Jó",           "Nagyon jó", "Nagyszerű", "Kiváló", "Hősies",
};
// clang-format on

std::string_view descriptorWord(int value) {
    // The empty result tells EditChange to keep the word already shown. Within the range the
    // lowest value takes the first word, so 1 gives "Nagyon rossz", 5 "Átlagos" and 10 "Hősies".
    if (value < kLowestDescribed || value > kHighestDescribed) return {};
    return kDescriptorWords[static_cast<std::size_t>(value - kLowestDescribed)];
}

} // namespace duskarn
