/*
 * Lets a scenario write and test one field of a live component, named as TYPE.FIELD. When a line
 * is read, the lambdas in AddFieldSteps only split it into a FieldSetting or FieldQuery, with the
 * value still as text. When it runs, both paths go through FindField, and the field's own type
 * then decides how that text is understood. Text that does not fit the type ends in a Failure
 * naming the field and its type.
 */
#include <fmt/format.h>

#include "app/scenario/Objects.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"

namespace ms::scenario {

namespace {

// Holds references, so it is valid only while the component and its field table live; the callers
// use it within one call and never keep it.
struct FieldTarget {
  Component& instance;
  const Field& field;
  std::string type;
};

// The live instance of TYPE and its field FIELD.
FieldTarget FindField(const Engine& engine, const MemberName& member) {
  Component& instance = FindInstance(engine, member.type);
  const Field& field = FindTableEntry(instance.fields(), member.type, member.name, "field");
  return {instance, field, member.type};
}

// A string gets quotes and a number does not, so the text "7" and the number 7 look different in a
// message. The last line relies on string being the only type left; another one would make
// std::get throw.
std::string Describe(const FieldValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
  return "\"" + std::get<std::string>(value) + "\"";
}

// `TYPE.FIELD VALUE` of `set`.
struct FieldSetting {
  MemberName field;
  std::string value;
};

void SetField(Context& context, const FieldSetting& setting) {
  const FieldTarget target = FindField(context.engine(), setting.field);
  try {
    // The setter parses the text itself, so a value of the wrong form shows up only here, as a
    // HandlerArgumentError that is turned into a step failure.
    target.field.set(target.instance, setting.value);
  } catch (const HandlerArgumentError& e) {
    throw Failure({}, fmt::format("{}.{} is {}: {}", target.type, target.field.name, target.field.type, e.what()));
  }
}

// `TYPE.FIELD OP VALUE` of `field`; the value is read once the field's type is known.
struct FieldQuery {
  MemberName field;
  CompareOp op = CompareOp::Equal;
  std::string wanted;
};

// Numbers compare by the operator (ints exactly, floats within the tolerance); strings and bools
// only for equality.
ConditionOutcome FieldCompares(const Context& context, const FieldQuery& query) {
  const FieldTarget target = FindField(context.engine(), query.field);
  const FieldValue value = target.field.get(target.instance);
  const CompareOp op = query.op;
  const std::string& wanted = query.wanted;
  const std::string found = fmt::format("{}.{} is {}", target.type, target.field.name, Describe(value));
  const auto bad = [&](std::string_view expected) {
    return Failure({}, fmt::format("{}.{} is {}: expected {}, got \"{}\"", target.type, target.field.name,
                                   target.field.type, expected, wanted));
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
  // Only bools and strings get this far, and they have no order here, so an operator such as < is
  // refused instead of being answered with false.
  if (op != CompareOp::Equal && op != CompareOp::NotEqual) throw bad("== or != for a " + target.field.type);
  bool equal = false;
  if (const auto* b = std::get_if<bool>(&value)) {
    // Without this check any other word, such as yes, would count as false in the comparison
    // below.
    if (wanted != "true" && wanted != "false") throw bad("true or false");
    equal = *b == (wanted == "true");
  } else {
    equal = std::get<std::string>(value) == wanted;
  }
  // For a field that is true, `!= false` gives equal = false, which is inverted, so the condition
  // holds.
  return {op == CompareOp::Equal ? equal : !equal, found};
}

}  // namespace

void AddFieldSteps(Vocabulary& vocabulary) {
  vocabulary.AddStep(
      "set", "set TYPE.FIELD VALUE",
      [](Arguments& w) { return FieldSetting{w.Member("TYPE.FIELD"), w.Word("VALUE")}; }, SetField);
  vocabulary.AddCondition(
      "field", "field TYPE.FIELD OP VALUE",
      [](Arguments& w) { return FieldQuery{w.Member("TYPE.FIELD"), w.Op(), w.Word("VALUE")}; }, FieldCompares);
}

}  // namespace ms::scenario
