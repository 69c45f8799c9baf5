/*
 * Joins the three parts unescaped, so callers pass values already fit for an address.
 */
#include "menus/StoreLink.h"

namespace ms {

std::string StoreLink::Tagged(std::string_view detailsPrefix, std::string_view appId, std::string_view sourceAppId) {
  return std::string(detailsPrefix) + std::string(appId) + "&referrer=utm_source%3D" + std::string(sourceAppId);
}

}  // namespace ms
