#include "app/scenario/Script.h"

#include "app/scenario/Values.h"

namespace ms::scenario {

std::int32_t Step::IntArg(std::size_t index) const { return ParseInt(args.at(index)).value(); }

double Step::NumberArg(std::size_t index) const { return ParseNumber(args.at(index)).value(); }

std::int32_t Condition::IntArg(std::size_t index) const { return ParseInt(args.at(index)).value(); }

double Condition::NumberArg(std::size_t index) const { return ParseNumber(args.at(index)).value(); }

SyntaxError::SyntaxError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + message), line_(line), message_(message) {}

}  // namespace ms::scenario
