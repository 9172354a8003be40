#pragma once
// The program's own commands beside the menu, once for every surface: the bar on the menu line
// and the "Karaktereim" list, in the window and on the page. Each row is a command's id (the
// window's object name and the page's element id), its word, its tooltip, its key, its icon and
// the surfaces it shows on. The window makes its buttons from this table and the page writes its
// document and its scripts' words from it, so a new command is one row here and its handler on
// each surface it shows on; a test fails naming a command whose button does nothing.

#include "command_icons.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duskarn::layout {

enum class Command : std::uint8_t {
    Characters,
    RandomCharacter,
    Share,
    SaveToFile,
    Download,
    Open,
    Print,
    Table,
    // In "Karaktereim": the kept characters…
    OpenKept,
    NewCharacter,
    CopyKept,
    Remove,
    Compare,
    PrintKept,
    ShowBin,
    // …and the deleted ones.
    Restore,
    EmptyBin,
    ShowKept,
};

// Where a command shows: the bar, or the list of kept characters on one of its two shelves.
enum Surface : std::uint8_t {
    kWindowBar = 1 << 0,
    kPageBar = 1 << 1,
    kWindowList = 1 << 2,
    kPageList = 1 << 3,
    kWindowBin = 1 << 4,
    kPageBin = 1 << 5,
    kBars = kWindowBar | kPageBar,
    kLists = kWindowList | kPageList,
    kBins = kWindowBin | kPageBin,
};

struct CommandRow {
    Command command;
    std::string_view id;   // the window's object name, the page's element id
    std::string_view word; // what its button says, or its accessible name where it shows an icon
    std::string_view tip;  // its tooltip, after the word; "" for none
    std::string_view key;  // its key, as Qt and the page's tooltips write it ("Ctrl+P"), or ""
    const CommandIcon& (*icon)() = nullptr; // on the bar, shown instead of the word
    std::uint8_t surfaces = 0;
    // The window writes "…" after the word of a command that asks something before it acts,
    // as desktop programs do; the page does not.
    bool asksFirst = false;
};

inline constexpr std::array kCommands{
    CommandRow{Command::Characters, "Characters", "Karaktereim",
               "minden karaktered megmarad, ahogy változik; itt megnyithatod, törölheted, vagy "
               "újat kezdhetsz",
               "", nullptr, kBars},
    CommandRow{Command::RandomCharacter, "RandomCharacter", "Véletlen karakter",
               "egy kattintással kész, szabályos karakter; a Visszavonás visszahozza az előzőt",
               "", randomIcon, kBars},
    CommandRow{Command::Share, "Share", "Megosztás",
               "a karakter linkje, amelyet elküldhetsz; a vágólapra kerül, telefonon a "
               "megosztás menübe",
               "", shareIcon, kBars},
    CommandRow{Command::SaveToFile, "SaveToFile", "Mentés fájlba",
               "a karakterszöveg egy fájlba kerül, ahová választod", "Ctrl+S", saveIcon, kWindowBar,
               true},
    CommandRow{Command::Download, "Download", "Letöltés",
               "a karakter szövegfájlként, amelyet később megnyithatsz", "", saveIcon, kPageBar},
    CommandRow{Command::Open, "Open", "Megnyitás",
               "egy karakterfájl; a fájl ide húzva, a link beillesztve is megnyílik", "Ctrl+O", openIcon, kBars,
               true},
    CommandRow{Command::Print, "Print", "Nyomtatás",
               "a karakterlap A4-es oldalon, az asztalnál kitölthető helyekkel; PDF-be is", "Ctrl+P",
               printIcon, kBars, true},
    CommandRow{Command::Table, "Table", "Játék",
               "a karakter a játékban: jelenlegi Életerő, tapasztalat, szint, pénz, felszerelés "
               "és jegyzetek (Ctrl+Shift+Fel és Le: Életerő ±1)",
               "Ctrl+J", nullptr, kBars},
    CommandRow{Command::OpenKept, "OpenKept", "Megnyitás", "", "", nullptr, kWindowList},
    CommandRow{Command::NewCharacter, "NewCharacter", "Új karakter", "", "", nullptr, kLists},
    CommandRow{Command::CopyKept, "CopyKept", "Másolat", "", "", nullptr, kWindowList},
    CommandRow{Command::Remove, "Remove", "Törlés", "", "", nullptr, kWindowList},
    CommandRow{Command::Compare, "Compare", "Összevetés",
               "a kiválasztott karakterek egymás mellett", "", nullptr, kLists},
    CommandRow{Command::PrintKept, "PrintKept", "Nyomtatás",
               "a kiválasztott karakterek lapja, karakterenként egy oldal", "", nullptr, kLists,
               true},
    CommandRow{Command::ShowBin, "ShowBin", "Törölt karakterek", "", "", nullptr, kLists},
    CommandRow{Command::Restore, "Restore", "Visszaállítás", "", "", nullptr, kWindowBin},
    CommandRow{Command::EmptyBin, "EmptyBin", "Törölt karakterek ürítése", "", "", nullptr,
               kBins, true},
    CommandRow{Command::ShowKept, "ShowKept", "Vissza a karaktereimhez", "", "", nullptr, kBins},
};

constexpr const CommandRow& commandRow(Command command) {
    for (const CommandRow& row : kCommands)
        if (row.command == command) return row;
    return kCommands.front(); // never: every command has its row (checked below)
}

constexpr bool everyCommandHasOneRow() {
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].command != static_cast<Command>(i)) return false;
    return true;
}
static_assert(everyCommandHasOneRow(), "kCommands lists every Command once, in its order");

// The command an id names, if any.
std::optional<Command> commandOf(std::string_view id);

// The word as a surface shows it: with "…" in the window where the command asks first.
std::string windowWord(const CommandRow& row);
// The tooltip: the word, the key in brackets, and what the command does ("Nyomtatás (Ctrl+P):
// a karakterlap …"); the word alone where the row has no tip.
std::string commandTip(const CommandRow& row);

} // namespace duskarn::layout
