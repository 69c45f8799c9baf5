#pragma once
// Reading the scene's JSON settings files: parse errors with their line, and typed look-ups whose
// errors name the file and the key.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ms::scenedata {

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

template <class E>
double Number(const nlohmann::json& value, std::string_view source, std::string_view path) {
  if (!value.is_number()) throw E(std::string(source) + ": \"" + std::string(path) + "\" must be a number");
  return value.get<double>();
}

template <class E>
std::int32_t WholeNumber(const nlohmann::json& value, std::string_view source, std::string_view path) {
  if (!value.is_number_integer() || value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX)
    throw E(std::string(source) + ": \"" + std::string(path) + "\" must be a whole number");
  return static_cast<std::int32_t>(value.get<long long>());
}

}  // namespace ms::scenedata
