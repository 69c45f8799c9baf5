#pragma once
// Which addresses the game opens, in the window and in the browser alike: only https addresses in
// plain ASCII (no spaces, control, invisible or right-to-left characters) whose host is a plain name
// (letters, digits and hyphens, not in another script's encoded form, no user name or password, at
// most a port). The desktop hands each as one argument of its opener's own, never through a shell,
// so an address can neither be read as an option, nor run as a command, nor show the player a host
// it does not go to.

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
