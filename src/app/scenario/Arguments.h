#pragma once
// Reads the words after a step's or a condition's keyword, in order, each as the value it stands
// for. Every complaint throws LineError and ends with the entry's usage, so the parser can put the
// file and line to it.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/scenario/Script.h"
#include "app/scenario/Values.h"
#include "platform/core/Math.h"

namespace ms::scenario {

// `TYPE.MEMBER` of `call`, `set` and `field`.
struct MemberName {
  std::string type;
  std::string name;
};

// `OP X`: a number against the one given, floats within the tolerance.
struct NumberTest {
  CompareOp op = CompareOp::Equal;
  double value = 0;

  bool Holds(double actual) const { return CompareNumbers(actual, op, value); }
};

// `NAME OP V`: a number of the named object.
struct ObjectNumberTest {
  std::string name;
  NumberTest test;
};

class Arguments {
 public:
  // `line` is the line being read, for a condition read inside a step.
  Arguments(std::span<const std::string> words, std::string_view usage, int line)
      : words_(words), usage_(usage), line_(line) {}

  bool AtEnd() const { return at_ == words_.size(); }
  std::size_t left() const { return words_.size() - at_; }
  const std::string& Peek() const { return words_[at_]; }
  int line() const { return line_; }

  // Any word; `what` names it in the complaint when it is missing.
  const std::string& Word(std::string_view what);
  std::int32_t Int(std::string_view what);
  std::int32_t Count(std::string_view what);
  std::int32_t Frames();
  double Seconds();
  double Number(std::string_view what);
  double NonNegative(std::string_view what);
  const std::string& OneOf(std::string_view what, std::initializer_list<std::string_view> choices);
  void Literal(std::string_view word);
  CompareOp Op();
  MemberName Member(std::string_view what);
  // A path under the data directory: relative, and never climbing out of it.
  const std::string& DataPath();
  Color HtmlColor();
  // `count N` if it follows, for the conditions that count.
  std::optional<std::int32_t> OptionalCount();
  // `word` as a duration in seconds the runner accepts.
  double Duration(const std::string& word) const;
  // Every word not yet read.
  std::span<const std::string> Rest();

  void End() const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::span<const std::string> words_;
  std::string_view usage_;
  int line_;
  std::size_t at_ = 0;
};

// The one word NAME: an object, a clip, a shot.
std::string ReadName(Arguments& words);
// An operator, then a number that complaints call `what`.
NumberTest ReadNumberTest(Arguments& words, std::string_view what);
ObjectNumberTest ReadObjectNumberTest(Arguments& words);

}  // namespace ms::scenario
