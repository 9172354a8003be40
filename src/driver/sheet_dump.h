#pragma once
// The whole state of a window as one line of JSON, the contract between the headless driver and
// the tools that compare sheets: all 93 fields, 47 boxes, 40 counters, the messages and closing.

#include "generator/generator.h"

#include <string>
#include <string_view>
#include <vector>

namespace duskarn {

// The kind of a message box is not part of the dump.
std::string dumpJson(const Generator& generator, const std::vector<ShownMessage>& messages);

// A JSON string literal of a UTF-8 text.
void appendJsonString(std::string& out, std::string_view text);

} // namespace duskarn
