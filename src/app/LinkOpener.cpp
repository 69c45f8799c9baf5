#include "app/LinkOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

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

bool OutsideAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool LetterDigitOrHyphen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Why `host` is not a plain name, or nothing when it is: labels of letters, digits and inner
// hyphens, none in the encoded form of another script ("xn--"), the last one not all digits (no
// bare addresses).
std::optional<std::string> WhyNotAPlainName(std::string_view host) {
  constexpr std::size_t kLongestName = 253;
  constexpr std::size_t kLongestLabel = 63;
  if (host.empty()) return "no host";
  if (host.size() > kLongestName) return "a host name longer than 253 characters";
  const std::string shown(host.substr(0, kLongestSchemeShown));
  std::string_view label;
  for (std::size_t start = 0;; start += label.size() + 1) {
    const std::size_t dot = host.find('.', start);
    label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > kLongestLabel || !std::all_of(label.begin(), label.end(), LetterDigitOrHyphen) ||
        label.front() == '-' || label.back() == '-')
      return fmt::format("a host that is not a plain name (\"{}\")", shown);
    const std::string_view prefix = label.substr(0, 4);
    constexpr std::string_view kEncodedScript = "xn--";
    if (std::equal(prefix.begin(), prefix.end(), kEncodedScript.begin(), kEncodedScript.end(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return fmt::format("a host written in another script (\"{}\")", shown);
    if (dot == std::string_view::npos) break;
  }
  // The last label names the top-level domain; digits alone there make a bare address.
  if (std::all_of(label.begin(), label.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return "a bare address instead of a host name";
  return std::nullopt;
}

// Why the part after "//" up to the path is not a plain host with an optional port.
std::optional<std::string> WhyNotAPlainAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "a user name or password in it";
  if (authority.starts_with('[')) return "a bare address instead of a host name";
  std::string_view host = authority;
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    const std::string_view port = authority.substr(colon + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || error != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535)
      return "a port that is not a number from 1 to 65535";
  }
  return WhyNotAPlainName(host);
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
  // Invisible, right-to-left and look-alike letters all lie outside ASCII.
  if (std::any_of(address.begin(), address.end(), OutsideAscii))
    return "not opening an https address with characters outside plain ASCII in it";
  const std::string_view rest = address.substr(scheme->size() + 1);
  if (!rest.starts_with("//")) return "not opening an https address with no host";
  const std::size_t path = rest.find_first_of("/?#", 2);
  const std::string_view authority = rest.substr(2, path == std::string_view::npos ? path : path - 2);
  if (const auto why = WhyNotAPlainAuthority(authority)) return "not opening an https address with " + *why;
  return std::nullopt;
}

std::vector<std::string> OpenerArguments(std::string_view address) { return {kLinkOpener, std::string(address)}; }

}  // namespace ms
