#pragma once
// Which steps and conditions a scenario file may hold and what their arguments must look like.
// Every step of the format is known here, including those whose actions later layers provide.

#include <span>
#include <string>
#include <string_view>

#include "app/ScenarioScript.h"

namespace ms {

// The step of one line from its words (keyword first), each argument checked; throws
// ScenarioLineError naming what is wrong. `scenario` and `keep` belong to the parser.
ScenarioStep ParseScenarioStep(std::span<const std::string> words, int line);

// A condition from its words (`not` first if negated); throws ScenarioLineError.
ScenarioCondition ParseScenarioCondition(std::span<const std::string> words, int line);

// The format in brief, one usage line per step and per condition, for --help.
std::string ScenarioFormatSummary();

bool IsScenarioStepKeyword(std::string_view keyword);
bool IsScenarioConditionKeyword(std::string_view keyword);

}  // namespace ms
