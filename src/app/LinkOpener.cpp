#include "app/LinkOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace ms {

namespace {

// Long made-up schemes are cut short in the log.
constexpr std::size_t kLongestSchemeShown = 32;

bool SchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The scheme before the first ':' when the address starts with one (a letter, then letters,
// digits, '+', '-' or '.').
std::optional<std::string_view> SchemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0])) || !std::all_of(scheme.begin(), scheme.end(), SchemeCharacter))
    return std::nullopt;
  return scheme;
}

bool IsHttps(std::string_view scheme) {
  constexpr std::string_view kHttps = "https";
  return std::equal(scheme.begin(), scheme.end(), kHttps.begin(), kHttps.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool SpaceOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
}

}  // namespace

std::optional<std::string> WhyNotOpened(std::string_view address) {
  if (address.empty()) return "not opening an empty address";
  const auto scheme = SchemeOf(address);
  if (!scheme) return "not opening an address with no scheme: only https addresses are opened";
  if (!IsHttps(*scheme)) {
    const std::string_view shown = scheme->substr(0, kLongestSchemeShown);
    return fmt::format("not opening a \"{}{}\" address: only https addresses are opened", shown,
                       shown.size() < scheme->size() ? "..." : "");
  }
  if (std::any_of(address.begin(), address.end(), SpaceOrControl))
    return "not opening an https address with spaces or control characters in it";
  const std::string_view rest = address.substr(scheme->size() + 1);
  if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
    return "not opening an https address with no host";
  return std::nullopt;
}

std::vector<std::string> OpenerArguments(std::string_view address) { return {kLinkOpener, std::string(address)}; }

}  // namespace ms
