#pragma once
// What a running step acts on, and how a step or a condition says that it failed.

#include <stdexcept>
#include <string>

#include "app/scenario/Script.h"

namespace ms {
class Engine;
class GameSession;
class HeadlessServices;
}  // namespace ms

namespace ms::scenario {

class Vocabulary;

// A step that did not do what the scenario says. An empty `expected` reads as the step itself.
struct Failure : std::runtime_error {
  Failure(std::string expected, std::string found);
  std::string expected;
  std::string found;
};

// Whether a condition holds, and what was seen, in words for the report.
struct ConditionOutcome {
  bool holds = false;
  std::string found;
};

class Context {
 public:
  Context(GameSession& session, const Vocabulary& vocabulary) : session_(session), vocabulary_(vocabulary) {}

  GameSession& session() const { return session_; }
  Engine& engine() const;
  HeadlessServices& services() const;

  // The condition now, `not` applied. Throws Failure when it cannot be checked at all (an object
  // name that matches nothing, a condition this build does not provide); a failure that names no
  // expectation names the condition.
  ConditionOutcome Evaluate(const Condition& condition) const;
  // Throws Failure unless this build provides the condition.
  void RequireAvailable(const Condition& condition) const;

 private:
  GameSession& session_;
  const Vocabulary& vocabulary_;
};

}  // namespace ms::scenario
