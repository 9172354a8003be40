#pragma once
// What changes about a character at the table, evening after evening, beside the sheet the
// player built: the hit points it has now, its experience, level and money, its equipment and the
// player's notes. No rule reads it and it changes no field: the sheet stays as it was built.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duskarn {

// One row of equipment: what it is, how many, and a short note (for a weapon: its damage, range
// and ammunition).
struct TableItem {
    std::string name;
    std::int32_t amount = 1;
    std::string note;
    friend bool operator==(const TableItem&, const TableItem&) = default;
};

struct TableState {
    std::optional<std::int32_t> hp;    // the hit points it has now; none until the first hit
    std::optional<std::int32_t> hpMax; // typed where the sheet's Életerő is no number ("változó")
    std::int32_t xp = 0;
    std::int32_t level = 1;
    std::int32_t money = 0;
    std::vector<TableItem> items;
    std::string notes; // lines, each ended by '\n'

    bool empty() const { return *this == TableState{}; }
    friend bool operator==(const TableState&, const TableState&) = default;
};

} // namespace duskarn
