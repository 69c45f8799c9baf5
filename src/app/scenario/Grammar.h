#pragma once
// Reads one line of a scenario file against the format's entries (Format.h): which step or
// condition it is, and its arguments, each checked as the entry reads them.

#include <span>
#include <string>

#include "app/scenario/Script.h"

namespace ms::scenario {

// The step of one line from its words (keyword first); throws LineError naming what is wrong.
// `scenario` and `keep` belong to the parser.
Step ParseStep(std::span<const std::string> words, int line);

// A condition from its words (`not` first if negated); throws LineError.
Condition ParseCondition(std::span<const std::string> words, int line);

// The format in brief, one usage line per step and per condition, for --help.
std::string FormatSummary();

}  // namespace ms::scenario
