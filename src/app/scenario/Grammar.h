#pragma once
// Which steps and conditions a scenario file may hold and what their arguments must look like.
// Every step of the format is known here, including those whose actions later layers provide.

#include <span>
#include <string>
#include <string_view>

#include "app/scenario/Script.h"

namespace ms::scenario {

// The step of one line from its words (keyword first), each argument checked; throws
// LineError naming what is wrong. `scenario` and `keep` belong to the parser.
Step ParseStep(std::span<const std::string> words, int line);

// A condition from its words (`not` first if negated); throws LineError.
Condition ParseCondition(std::span<const std::string> words, int line);

// The format in brief, one usage line per step and per condition, for --help.
std::string FormatSummary();

bool IsStepKeyword(std::string_view keyword);
bool IsConditionKeyword(std::string_view keyword);

}  // namespace ms::scenario
