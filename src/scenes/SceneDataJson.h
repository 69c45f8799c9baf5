#pragma once
// Reading the scene's JSON settings files: parse errors with their line, and typed look-ups whose
// errors name the file and the key.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace ms::scenedata {

// A settings file as read from the resources: its text, and its path for messages.
struct ResourceText {
  std::string text;
  std::string source;
};

// The text of the JSON resource `name`, or a thrown E saying that it is missing from the
// resources' folder and which file was expected: "`what` \"name\" `is` missing from ...".
template <class E>
ResourceText RequireResource(const Resources& resources, std::string_view name, std::string_view what,
                             std::string_view is = "is") {
  std::optional<std::string> text = resources.LoadText(name);
  if (!text)
    throw E(std::string(what) + " \"" + std::string(name) + "\" " + std::string(is) + " missing from " +
            resources.root().string() + " (expected " + std::string(name) + ".json)");
  return {std::move(*text), resources.Locate(name).string()};
}

// The document, or a thrown E naming `source` and the line of the syntax error.
template <class E>
nlohmann::json ParseDocument(std::string_view text, std::string_view source) {
  try {
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw E(std::string(source) + ": expected a JSON object at the top");
    return document;
  } catch (const nlohmann::json::parse_error& e) {
    std::size_t line = 1;
    const std::size_t end = e.byte > 0 && e.byte - 1 < text.size() ? e.byte - 1 : text.size();
    for (std::size_t i = 0; i < end; ++i)
      if (text[i] == '\n') ++line;
    throw E(std::string(source) + ":" + std::to_string(line) + ": not valid JSON (" + e.what() + ")");
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e500") is refused by the parser with no position.
    throw E(std::string(source) + ": not valid JSON (" + e.what() + ")");
  }
}

template <class E>
const nlohmann::json& Member(const nlohmann::json& object, std::string_view key, std::string_view source,
                             std::string_view path) {
  const auto it = object.find(key);
  if (it == object.end()) throw E(std::string(source) + ": missing key \"" + std::string(path) + "\"");
  return *it;
}

template <class E>
std::string String(const nlohmann::json& value, std::string_view source, std::string_view path) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    throw E(std::string(source) + ": \"" + std::string(path) + "\" must be a non-empty text");
  return value.get<std::string>();
}

// A whole number from `minimum` to `maximum`; the message names the key and the range.
template <class E>
std::int32_t WholeNumber(const nlohmann::json& value, std::int32_t minimum, std::int32_t maximum,
                         std::string_view source, std::string_view path) {
  // Checked as the type JSON gave: a value past 2^63 must not wrap into the range.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::max(maximum, 0)) &&
                                 static_cast<std::int64_t>(value.get<std::uint64_t>()) >= minimum
                           : value.is_number_integer() && value.get<std::int64_t>() >= minimum &&
                                 value.get<std::int64_t>() <= maximum;
  if (!inRange)
    throw E(std::string(source) + ": \"" + std::string(path) + "\" must be a whole number from " +
            std::to_string(minimum) + " to " + std::to_string(maximum));
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// A number from `minimum` to `maximum`, checked once it is a 32-bit float, so that 1e-300 (0 as a
// float) or 1e300 (infinity) never pass for a positive size.
template <class E>
float Float(const nlohmann::json& value, float minimum, float maximum, std::string_view source,
            std::string_view path) {
  const float number = value.is_number() ? static_cast<float>(value.get<double>()) : 0;
  if (!value.is_number() || !(number >= minimum && number <= maximum))
    throw E(std::string(source) + ": \"" + std::string(path) + "\" must be a number from " + fmt::format("{}", minimum) +
            " to " + fmt::format("{}", maximum));
  return number;
}

}  // namespace ms::scenedata
