#pragma once
// The addresses the game links to, settings of the build read from the resource "links"
// (assets/links.json): the store's app-details page up to the application id, the developer page
// and the privacy policy.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ms {

class Resources;

// The links file is missing or malformed; the message names the file and the line or key.
struct LinkSettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LinkSettings {
 public:
  static constexpr std::string_view kResource = "links";

  std::string storeDetailsPrefix;  // followed by an application id
  std::string developerPage;
  std::string privacyPolicy;

  static LinkSettings Parse(std::string_view text, std::string_view source);
  static LinkSettings Load(const Resources& resources);
};

}  // namespace ms
