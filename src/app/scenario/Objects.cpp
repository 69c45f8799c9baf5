/*
 * Looks up the objects and components that a scenario names, and turns anything but a single match
 * into a Failure that lists the candidates. A path is split at its slashes; its last part must fit
 * the object itself, and the earlier parts are then sought among its parents. FindObject builds on
 * that search and explains a miss, while FindInstance goes by component type instead. Every lookup
 * walks the engine's current objects afresh, with nothing remembered between calls.
 */
#include "app/scenario/Objects.h"

#include <algorithm>

#include "app/NameSuggestions.h"
#include "app/scenario/Context.h"
#include "platform/core/Engine.h"

namespace ms::scenario {

namespace {

// The parts are views into `name`, so its text must outlive them. The result has at least one
// part, even for an empty name, which makes parts.back() valid for the callers.
std::vector<std::string_view> SplitPath(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', start)) {
    parts.push_back(name.substr(start, slash - start));
    start = slash + 1;
  }
  parts.push_back(name.substr(start));
  return parts;
}

// The ancestors named in the path appear above the object in that order, each at any depth.
bool HasAncestors(const GameObject& object, const std::vector<std::string_view>& parts) {
  // `wanted` counts the ancestors still to find, innermost first. For `Menu/Panel/OK` on an OK
  // under Menu, Panel and Row, it starts at 2; Row does not fit, Panel lowers it to 1 and Menu to
  // 0. One parent satisfies at most one part, so `A/A/B` needs two ancestors answering to A.
  std::size_t wanted = parts.size() - 1;
  for (const GameObject* p = object.parent(); p && wanted > 0; p = p->parent())
    if (p->AnswersTo(parts[wanted - 1])) --wanted;
  return wanted == 0;
}

std::vector<std::string> Paths(const std::vector<GameObject*>& objects) {
  std::vector<std::string> paths;
  for (const GameObject* o : objects) paths.push_back(o->path());
  return paths;
}

}  // namespace

std::vector<GameObject*> MatchObjects(const Engine& engine, std::string_view name) {
  const auto parts = SplitPath(name);
  std::vector<GameObject*> matches;
  for (GameObject* object : engine.objects())
    if (object->AnswersTo(parts.back()) && HasAncestors(*object, parts)) matches.push_back(object);
  return matches;
}

void RequireUnambiguous(const std::vector<GameObject*>& matches, std::string_view name) {
  // No match at all also passes, so the caller must still check for an empty list.
  if (matches.size() <= 1) return;
  throw Failure("one object named " + std::string(name),
                std::to_string(matches.size()) + " objects match '" + std::string(name) + "' (" +
                    JoinNames(Paths(matches)) + "); name one as ANCESTOR/NAME");
}

GameObject& FindObject(const Engine& engine, std::string_view name) {
  const auto matches = MatchObjects(engine, name);
  RequireUnambiguous(matches, name);
  if (!matches.empty()) return *matches.front();

  // From here on only the failure text is built. Objects that fit the last part but have other
  // ancestors are the best hint and are listed first; otherwise the closest names are offered.
  const auto parts = SplitPath(name);
  std::vector<std::string> names;
  std::vector<GameObject*> sameName;
  for (GameObject* object : engine.objects()) {
    names.push_back(object->name());
    // Aliases are collected too, so that a misspelt alias can be met with the right one.
    names.insert(names.end(), object->aliases().begin(), object->aliases().end());
    if (object->AnswersTo(parts.back())) sameName.push_back(object);
  }
  const std::string expected = "an object named " + std::string(name);
  if (!sameName.empty())
    throw Failure(expected, "no object '" + std::string(name) + "'; the objects named " +
                                std::string(parts.back()) + " are " + JoinNames(Paths(sameName)));
  if (names.empty()) throw Failure(expected, "no object named '" + std::string(name) + "'; no objects exist");
  throw Failure(expected, "no object named '" + std::string(name) + "' (closest names: " +
                              JoinNames(ClosestNames(parts.back(), names)) + ")");
}

std::string WhyInactive(const GameObject& object) { return InactiveReason(object, object.name()); }

Component& FindInstance(const Engine& engine, std::string_view type) {
  std::vector<Component*> instances;
  // The list is kept because a miss walks it a second time to collect the types that are alive.
  const std::vector<GameObject*> objects = engine.objects();
  for (GameObject* object : objects)
    for (const auto& component : object->components())
      if (component->alive() && component->typeName() == type) instances.push_back(component.get());
  const std::string expected = "one live " + std::string(type);
  if (instances.empty()) {
    std::vector<std::string> types;
    for (GameObject* object : objects)
      for (const auto& component : object->components())
        if (component->alive()) types.emplace_back(component->typeName());
    throw Failure(expected, "no live component of type " + std::string(type) + " (closest types: " +
                                JoinNames(ClosestNames(type, types)) + ")");
  }
  if (instances.size() > 1) {
    // Two instances on the same object show its path twice.
    std::vector<std::string> paths;
    for (const Component* c : instances) paths.push_back(c->gameObject().path());
    throw Failure(expected, std::to_string(instances.size()) + " live instances, on " + JoinNames(paths));
  }
  return *instances.front();
}

void ThrowMissingComponent(const GameObject& object, std::string_view typeName) {
  // This must throw on every path: RequireComponent dereferences its null pointer if the call
  // returns.
  throw Failure("a " + std::string(typeName) + " on " + object.path(),
                object.path() + " has no " + std::string(typeName));
}

}  // namespace ms::scenario
