#pragma once
// The store-page addresses the game builds from the build's store-details prefix.

#include <string>
#include <string_view>

namespace ms {

class StoreLink {
 public:
  // The store page of `appId` tagged with the campaign source `sourceAppId`. The source rides
  // inside the store's referrer parameter, so its "=" is escaped as "%3D".
  static std::string Tagged(std::string_view detailsPrefix, std::string_view appId, std::string_view sourceAppId);
};

}  // namespace ms
