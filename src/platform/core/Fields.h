#pragma once
// The public tuning fields a component offers by name, as a scene author sets them: the scenario
// runner's `set` and `field` reach them through this table. A table lists each field once with
// MS_FIELD(Class, member), which takes the member itself and derives its name, so a renamed or
// retyped member breaks the build instead of the table.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Handlers.h"

namespace ms {

class Component;

// A field's value as scenarios read it: whole numbers, floating point, bools, text.
using FieldValue = std::variant<bool, std::int64_t, double, std::string>;

struct Field {
  std::string name;
  std::string type;  // "int", "float", "bool", "string"
  // Parses the text by the field's type; throws HandlerArgumentError when it does not fit.
  std::function<void(Component&, const std::string&)> set;
  std::function<FieldValue(const Component&)> get;
};

using FieldTable = std::vector<Field>;

template <class C, class T>
  requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string>
Field MakeField(std::string name, T C::*member) {
  Field field;
  field.name = std::move(name);
  field.type = std::string(detail::ParameterTypeName<T>());
  field.set = [member](Component& target, const std::string& text) {
    static_cast<C&>(target).*member = detail::ParseArgument<T>(text);
  };
  field.get = [member](const Component& target) -> FieldValue {
    const T& value = static_cast<const C&>(target).*member;
    if constexpr (std::is_same_v<T, bool>) return value;
    else if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(value);
    else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(value);
    else return value;
  };
  return field;
}

}  // namespace ms

// One entry of a component's field table, named after the member.
#define MS_FIELD(Class, member) ::ms::MakeField(#member, &Class::member)
