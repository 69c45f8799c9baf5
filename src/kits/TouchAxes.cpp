/*
 * Stores axis values by name in the engine's slots; a value stays until it is set again or all are
 * cleared.
 */
#include "kits/TouchAxes.h"

#include <map>

#include "platform/core/Engine.h"

namespace ms {

namespace {
struct Axes {
  // The transparent comparison lets GetAxis search by string_view without building a string.
  std::map<std::string, float, std::less<>> values;
};

std::map<std::string, float, std::less<>>& Of(Engine& engine) { return engine.slots().Get<Axes>().values; }
}  // namespace

float TouchAxes::GetAxis(Engine& engine, std::string_view name) {
  const auto& axes = Of(engine);
  // Uses find so that reading an unset axis adds no entry.
  const auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

void TouchAxes::SetAxis(Engine& engine, std::string name, float value) { Of(engine)[std::move(name)] = value; }

void TouchAxes::ResetAll(Engine& engine) { Of(engine).clear(); }

}  // namespace ms
