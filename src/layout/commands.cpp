/*
 * Finds a command in kCommands by its exact id, and puts together a row's button word and tooltip.
 */
#include "commands.h"

namespace duskarn::layout {

std::optional<Command> commandOf(std::string_view id) {
    for (const CommandRow& row : kCommands)
        if (row.id == id) return row.command;
    return std::nullopt;
}

std::string windowWord(const CommandRow& row) {
    std::string word(row.word);
    if (row.asksFirst) word += "…";
    return word;
}

std::string commandTip(const CommandRow& row) {
    std::string tip(row.word);
    // Key and tip are each left out when empty, independently of one another.
    if (!row.key.empty()) tip.append(" (").append(row.key).append(")");
    if (!row.tip.empty()) tip.append(": ").append(row.tip);
    return tip;
}

} // namespace duskarn::layout
