#pragma once
// The scene objects a scenario names: NAME, or ANCESTOR/NAME for an object NAME with an ancestor
// ANCESTOR at any depth, among every live object (the loaded scene and the survivors, hidden ones
// included). A misspelt name fails with the closest names that do exist.

#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace ms {

class Engine;

// Every object the name or path matches.
std::vector<GameObject*> MatchScenarioObjects(const Engine& engine, std::string_view name);

// The one object the name or path matches. Throws ScenarioFailure when it matches none (naming
// the closest names) or several (naming their paths).
GameObject& FindScenarioObject(const Engine& engine, std::string_view name);

// Throws ScenarioFailure when `matches` (of `name`) holds more than one object.
void RequireUnambiguous(const std::vector<GameObject*>& matches, std::string_view name);

// Why an object is not active in the hierarchy ("Menu is hidden", "its ancestor Panel is hidden"),
// or empty when it is.
std::string WhyInactive(const GameObject& object);

// The one live instance of a component type ("MainMenuUI"), wherever it sits. Throws
// ScenarioFailure naming the closest types when there is none, and the objects when there are several.
Component& FindScenarioInstance(const Engine& engine, std::string_view type);

[[noreturn]] void ThrowMissingComponent(const GameObject& object, std::string_view typeName);

// The first live component of type T on the object; throws ScenarioFailure naming what is missing.
template <class T>
T& RequireComponent(GameObject& object, std::string_view typeName) {
  T* component = object.GetComponent<T>();
  if (!component) ThrowMissingComponent(object, typeName);
  return *component;
}

}  // namespace ms
