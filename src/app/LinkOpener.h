#pragma once
// Which addresses the game opens, in the window and in the browser alike: only https addresses,
// with a host and no spaces or control characters. The desktop hands each as one argument of its
// opener's own, never through a shell, so an address can neither be read as an option nor run as a
// command.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The desktop's program that opens an address in the user's browser.
inline constexpr const char* kLinkOpener = "xdg-open";

// Why `address` is not opened (naming its scheme), or nothing when it may be.
std::optional<std::string> WhyNotOpened(std::string_view address);

// The opener's argument vector for an address that may be opened.
std::vector<std::string> OpenerArguments(std::string_view address);

}  // namespace ms
