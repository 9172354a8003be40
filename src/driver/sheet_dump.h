#pragma once
// The whole state of a window as one line of JSON, the contract between the headless driver and
// the tools that compare sheets: all 93 fields, 47 boxes, 40 counters, the messages and closing.

#include "generator/generator.h"

#include <string>
#include <vector>

namespace duskarn {

// The kind of a message box is not part of the dump.
std::string dumpJson(const Generator& generator, const std::vector<ShownMessage>& messages);

} // namespace duskarn
