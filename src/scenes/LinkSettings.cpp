/*
 * Reads the game's link addresses from JSON: Load fetches the resource's text and passes it to
 * Parse, which picks out three top-level strings and can also be called on text directly.
 */
#include "scenes/LinkSettings.h"

#include "platform/core/Resources.h"
#include "scenes/SceneDataJson.h"

namespace ms {

LinkSettings LinkSettings::Parse(std::string_view text, std::string_view source) {
  const nlohmann::json document = scenedata::ParseDocument<LinkSettingsError>(text, source);
  // Source and key travel with each lookup so that a LinkSettingsError can name the file and the
  // key at fault.
  const auto address = [&](std::string_view key) {
    return scenedata::String<LinkSettingsError>(scenedata::Member<LinkSettingsError>(document, key, source, key),
                                                source, key);
  };
  LinkSettings links;
  links.storeDetailsPrefix = address("storeDetailsPrefix");
  links.developerPage = address("developerPage");
  links.privacyPolicy = address("privacyPolicy");
  return links;
}

LinkSettings LinkSettings::Load(const Resources& resources) {
  const scenedata::ResourceText file =
      scenedata::RequireResource<LinkSettingsError>(resources, kResource, "the link settings", "are");
  // The result owns its strings, so it outlives the local file whose text Parse reads.
  return Parse(file.text, file.source);
}

}  // namespace ms
