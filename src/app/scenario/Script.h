#pragma once
// A scenario file as the parser reads it: scenarios made of steps, each step with its line, its
// keyword and its arguments, already read by the step's entry of the format.

#include <any>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ms::scenario {

// What `expect` and `wait until` check.
struct Condition {
  int line = 0;
  bool negated = false;
  std::string keyword;  // first word: "scene", "pref", "event", "ads" ...
  std::string text;     // as written, `not` included, for reports
  std::any arguments;   // as the condition's entry read them, of the type its check takes

  template <class T>
  const T& ArgumentsAs() const {
    return std::any_cast<const T&>(arguments);
  }
};

struct Step {
  int line = 0;
  std::string keyword;  // "wait", "pref set", "kill enemies", "expect" ...
  std::string text;     // as written, for reports
  std::any arguments;   // as the step's entry read them, of the type its action takes

  template <class T>
  const T& ArgumentsAs() const {
    return std::any_cast<const T&>(arguments);
  }
};

struct Scenario {
  std::string name;
  int line = 0;
  bool keep = false;  // reuse the previous scenario's data directory and store
  std::vector<Step> steps;
};

struct Script {
  std::filesystem::path path;
  std::vector<Scenario> scenarios;
};

// A line the format does not allow, before the parser has put its file and line to it.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A line the format does not allow; `what()` reads "FILE:LINE: message".
class SyntaxError : public std::runtime_error {
 public:
  SyntaxError(const std::filesystem::path& file, int line, const std::string& message);
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  int line_;
  std::string message_;
};

}  // namespace ms::scenario
