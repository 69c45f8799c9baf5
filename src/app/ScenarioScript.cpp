/*
 * Converts the text arguments of steps and conditions to numbers on request, and builds the
 * "file:line: message" text of syntax errors.
 */
#include "app/ScenarioScript.h"

#include "app/ScenarioValues.h"

namespace ms {

// Throws on a missing index or on text that is no number, so callers rely on arguments checked
// during parsing.
std::int32_t ScenarioStep::IntArg(std::size_t index) const { return ParseScenarioInt(args.at(index)).value(); }

double ScenarioStep::NumberArg(std::size_t index) const { return ParseScenarioNumber(args.at(index)).value(); }

std::int32_t ScenarioCondition::IntArg(std::size_t index) const { return ParseScenarioInt(args.at(index)).value(); }

double ScenarioCondition::NumberArg(std::size_t index) const { return ParseScenarioNumber(args.at(index)).value(); }

ScenarioSyntaxError::ScenarioSyntaxError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + message), line_(line), message_(message) {}

}  // namespace ms
