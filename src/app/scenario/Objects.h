#pragma once
// The scene objects a scenario names: NAME, or ANCESTOR/NAME for an object NAME with an ancestor
// ANCESTOR at any depth, among every live object (the loaded scene and the survivors, hidden ones
// included). An object answers to its name and to its aliases (the names of the other fields whose
// reference it fills). A misspelt name fails with the closest names that do exist.

#include <string>
#include <string_view>
#include <vector>

#include "app/NameSuggestions.h"
#include "app/scenario/Context.h"
#include "platform/core/GameObject.h"

namespace ms {
class Engine;
}  // namespace ms

namespace ms::scenario {

// Every object the name or path matches.
std::vector<GameObject*> MatchObjects(const Engine& engine, std::string_view name);

// The one object the name or path matches. Throws Failure when it matches none (naming
// the closest names) or several (naming their paths).
GameObject& FindObject(const Engine& engine, std::string_view name);

// Throws Failure when `matches` (of `name`) holds more than one object.
void RequireUnambiguous(const std::vector<GameObject*>& matches, std::string_view name);

// Why an object is not active in the hierarchy ("Menu is hidden", "its ancestor Panel is hidden"),
// or empty when it is.
std::string WhyInactive(const GameObject& object);

// The one live instance of a component type ("MainMenuUI"), wherever it sits. Throws
// Failure naming the closest types when there is none, and the objects when there are several.
Component& FindInstance(const Engine& engine, std::string_view type);

// The entry named `name` of a component's handler or field table; throws Failure listing
// the entries there are. `kind` is "handler" or "field".
template <class Table>
const typename Table::value_type& FindTableEntry(const Table& table, std::string_view type, std::string_view name,
                                                 std::string_view kind) {
  for (const auto& entry : table)
    if (entry.name == name) return entry;
  std::vector<std::string> names;
  for (const auto& entry : table) names.push_back(entry.name);
  const std::string owner(type), wanted(name), what(kind);
  throw Failure("a " + what + " " + wanted + " on " + owner,
                names.empty() ? owner + " offers no " + what + "s"
                              : owner + " has no " + what + " " + wanted + "; its " + what + "s: " + JoinNames(names));
}

[[noreturn]] void ThrowMissingComponent(const GameObject& object, std::string_view typeName);

// The first live component of type T on the object; throws Failure naming what is missing.
template <class T>
T& RequireComponent(GameObject& object, std::string_view typeName) {
  T* component = object.GetComponent<T>();
  if (!component) ThrowMissingComponent(object, typeName);
  return *component;
}

}  // namespace ms::scenario
