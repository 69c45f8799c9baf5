#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace ms {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when the engine hears of it; on a destroyed component it changes
  // silently.
  if (alive()) engine().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && owner_->activeInHierarchy(); }

std::string ComponentTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::string_view Component::typeName() const {
  // Demangled once per class and kept, found again by the class's own type_info rather than a
  // hash of its mangled name (the name follows from the type_info, so a second type_info of the
  // same class would only keep the same name twice).
  static std::unordered_map<const std::type_info*, std::string> names;
  const std::type_info& type = typeid(*this);
  auto it = names.find(&type);
  if (it == names.end()) it = names.emplace(&type, ComponentTypeName(type)).first;
  return it->second;
}

const HandlerTable& Component::handlers() const {
  // One shared empty table lets callers iterate without a null check.
  static const HandlerTable none;
  return none;
}

const FieldTable& Component::fields() const {
  static const FieldTable none;
  return none;
}

void Component::StartSequence(Sequence sequence) {
  // A sequence for a destroyed component is dropped without starting.
  if (!alive()) return;
  engine().sequences().Start(*this, std::move(sequence));
}

void StartSequenceOn(Component& host, Sequence sequence) { host.StartSequence(std::move(sequence)); }

void Component::StopAllSequences() { engine().sequences().StopAll(*this); }

}  // namespace ms
