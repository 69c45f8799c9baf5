#include <fmt/format.h>

#include "app/scenario/Actions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Values.h"
#include "platform/core/Engine.h"

namespace ms::scenario {

namespace {

struct FieldTarget {
  Component& instance;
  const Field& field;
  std::string type;
};

// The live instance of TYPE and its field FIELD, from "TYPE.FIELD".
FieldTarget FindField(const Engine& engine, const std::string& target) {
  const auto dot = target.find('.');
  const std::string type = target.substr(0, dot);
  const std::string name = target.substr(dot + 1);
  Component& instance = FindInstance(engine, type);
  const Field& field = FindTableEntry(instance.fields(), type, name, "field");
  return {instance, field, type};
}

std::string Describe(const FieldValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
  return "\"" + std::get<std::string>(value) + "\"";
}

void SetField(Context& context, const Step& step) {
  const FieldTarget target = FindField(context.engine(), step.args[0]);
  try {
    target.field.set(target.instance, step.args[1]);
  } catch (const HandlerArgumentError& e) {
    throw Failure(step.text, fmt::format("{}.{} is {}: {}", target.type, target.field.name, target.field.type, e.what()));
  }
}

// Numbers compare by the operator (ints exactly, floats within the tolerance); strings and bools
// only for equality.
ConditionOutcome FieldCompares(const Context& context, const Condition& condition) {
  const FieldTarget target = FindField(context.engine(), condition.args[0]);
  const FieldValue value = target.field.get(target.instance);
  const CompareOp op = ParseCompareOp(condition.args[1]).value();
  const std::string& wanted = condition.args[2];
  const std::string found = fmt::format("{}.{} is {}", target.type, target.field.name, Describe(value));
  const auto bad = [&](std::string_view expected) {
    return Failure(condition.text, fmt::format("{}.{} is {}: expected {}, got \"{}\"", target.type,
                                                       target.field.name, target.field.type, expected, wanted));
  };
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    const auto number = ParseNumber(wanted);
    if (!number) throw bad("a number");
    return {CompareExactly(static_cast<double>(*i), op, *number), found};
  }
  if (const auto* d = std::get_if<double>(&value)) {
    const auto number = ParseNumber(wanted);
    if (!number) throw bad("a number");
    return {CompareNumbers(*d, op, *number), found};
  }
  if (op != CompareOp::Equal && op != CompareOp::NotEqual) throw bad("== or != for a " + target.field.type);
  bool equal = false;
  if (const auto* b = std::get_if<bool>(&value)) {
    if (wanted != "true" && wanted != "false") throw bad("true or false");
    equal = *b == (wanted == "true");
  } else {
    equal = std::get<std::string>(value) == wanted;
  }
  return {op == CompareOp::Equal ? equal : !equal, found};
}

}  // namespace

void AddFieldSteps(Actions& actions) {
  actions.AddStep("set", SetField);
  actions.AddCondition("field", FieldCompares);
}

}  // namespace ms::scenario
