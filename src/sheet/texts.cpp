#include "texts.h"

#include <algorithm>

namespace duskarn {
namespace {

struct Label {
    int edit;
    std::string_view text;
};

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

const Label* findLabel(EditId edit) {
    const auto* it = std::find_if(std::begin(kLabels), std::end(kLabels),
                                  [&](const Label& l) { return l.edit == edit.n; });
    return it == std::end(kLabels) ? nullptr : it;
}

} // namespace

std::string_view fieldLabel(EditId edit) {
    const Label* label = findLabel(edit);
    return label ? label->text : std::string_view{};
}

bool isLabelField(EditId edit) { return findLabel(edit) != nullptr; }

// clang-format off
const std::array<std::string_view, kTraitCount> kTraitCaptions{
    "Gyors anyagcsere", "Tagbaszakadt", "Cingár",          "Egykezes",       "Fineszes",
    "Kamikaze",         "Nehézkezű",    "Gyorstüzelő",     "Vérengző",       "Átkozott",
    "Jó természetű",    "Szerfüggő",    "Szertűrő",        "Éjjellátó",      "Képzett",
    "Áldott",           "Szexepil",     "Derengő",         "Technomágus",    "Halálfélelem",
    "Vegyibőr",         "Lapátkezű",    "Szelidített",     "Veszett",        "Laza csavarozás",
    "Célzóberendezés",  "EMP árnyékolás", "Béta szoftver",
};
// clang-format on

const std::array<std::string_view, kRaceCount> kRaceNames{
    "Ember", "Ghoul", "Szuper Mutáns", "Félmutáns", "Halálkarom", "Kutya", "Robot",
};

// clang-format off
const std::array<std::string_view, 10> kDescriptorWords{
    "Nagyon rossz", "Rossz", "Szegényes", "Elmegy",  "Átlagos",
    "Jó",           "Nagyon jó", "Nagyszerű", "Kiváló", "Hősies",
};
// clang-format on

std::string_view descriptorWord(int value) {
    if (value < kLowestDescribed || value > kHighestDescribed) return {};
    return kDescriptorWords[static_cast<std::size_t>(value - kLowestDescribed)];
}

} // namespace duskarn
