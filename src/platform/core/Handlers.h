#pragma once
// The public handlers a component offers by name, so that the scenario runner and the autoplay
// bot can call them as a button would. Arguments arrive as text and are parsed by parameter type.
// A table lists each handler once with MS_HANDLER(Class, method), which takes the method itself and
// derives its name, so a renamed method breaks the build instead of the table.

#include <charconv>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Sequence.h"

namespace ms {

class Component;
// Defined with Component; lets a handler start a sequence without including it here.
void StartSequenceOn(Component& host, Sequence sequence);

// A handler was called with arguments its parameters cannot take.
struct HandlerArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Handler {
  std::string name;
  std::vector<std::string> parameterTypes;  // "int", "float", "string", "bool"
  std::function<void(Component&, std::span<const std::string>)> invoke;
};

namespace detail {
template <class T>
std::string_view ParameterTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_integral_v<T>) return "int";
  else if constexpr (std::is_floating_point_v<T>) return "float";
  else return "string";
}

template <class T>
T ParseArgument(const std::string& text) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw HandlerArgumentError("expected true or false, got \"" + text + "\"");
  } else if constexpr (std::is_arithmetic_v<V>) {
    V value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
      throw HandlerArgumentError("expected " + std::string(ParameterTypeName<V>()) + ", got \"" + text + "\"");
    return value;
  } else {
    return text;
  }
}
}  // namespace detail

namespace detail {
template <class C, class R, class... A, class Method>
Handler BindMethod(std::string name, Method method) {
  Handler handler;
  handler.name = std::move(name);
  handler.parameterTypes = {std::string(detail::ParameterTypeName<std::remove_cvref_t<A>>())...};
  handler.invoke = [method](Component& target, std::span<const std::string> args) {
    if (args.size() != sizeof...(A))
      throw HandlerArgumentError("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                 std::to_string(args.size()));
    auto& self = static_cast<C&>(target);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::tuple<std::remove_cvref_t<A>...> parsed{detail::ParseArgument<A>(args[I])...};
      if constexpr (std::is_same_v<R, Sequence>)
        StartSequenceOn(self, (self.*method)(std::get<I>(std::move(parsed))...));
      else
        static_cast<void>((self.*method)(std::get<I>(std::move(parsed))...));
    }(std::index_sequence_for<A...>{});
  };
  return handler;
}
}  // namespace detail

// Binds a public member function of component type C under its name. A method that returns a
// timed sequence is a handler that starts that sequence on the component; any other result (the
// bool of an operation that says whether it started an ad, the answer of a query) is dropped, as a
// button drops it.
template <class C, class R, class... A>
Handler MakeHandler(std::string name, R (C::*method)(A...)) {
  return detail::BindMethod<C, R, A...>(std::move(name), method);
}
template <class C, class R, class... A>
Handler MakeHandler(std::string name, R (C::*method)(A...) const) {
  return detail::BindMethod<C, R, A...>(std::move(name), method);
}

using HandlerTable = std::vector<Handler>;

}  // namespace ms

// One entry of a component's handler table, named after the method.
#define MS_HANDLER(Class, method) ::ms::MakeHandler(#method, &Class::method)
