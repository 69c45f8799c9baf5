/*
 * Builds each of the four scenes on a fresh engine and checks that its components can be driven by
 * name, with unique handler and field names and values that survive a round trip through text.
 */
#include "scenes/Scenes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A double goes through fmt because its shortest form reads back as the same value, while
// std::to_string would cut it to six decimals.
std::string AsText(const FieldValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
  return std::get<std::string>(value);
}

// What scenarios and the autoplay bot reach by name: in every scene, each component's handler and
// field names are distinct, and each field takes back the value it shows.
TEST(Scenes, EveryComponentListsDistinctHandlersAndFieldsThatReadBackWhatIsSet) {
  for (int scene : {scenes::kBoot, scenes::kMainMenu, scenes::kLoading, scenes::kGameplay}) {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    Engine engine(WithHeadlessHost(std::move(options)));
    scenes::RegisterAll(engine);
    engine.LoadScene(scene);
    engine.ApplyPendingLoadNow();
    std::size_t fieldsSeen = 0;
    for (GameObject* object : engine.objects())
      for (const auto& component : object->components()) {
        const std::string type(component->typeName());
        std::set<std::string> handlers, fields;
        // The second part of insert's result is false when the name is already in the set.
        for (const Handler& h : component->handlers())
          EXPECT_TRUE(handlers.insert(h.name).second) << type << " lists the handler " << h.name << " twice";
        for (const Field& f : component->fields()) {
          EXPECT_TRUE(fields.insert(f.name).second) << type << " lists the field " << f.name << " twice";
          const FieldValue before = f.get(*component);
          // The value goes in as text but comes out typed, so the setter has to convert it back
          // without loss.
          f.set(*component, AsText(before));
          EXPECT_EQ(f.get(*component), before) << type << "." << f.name;
          ++fieldsSeen;
        }
      }
    // The boot scene may have no fields at all.
    if (scene != scenes::kBoot) {
      EXPECT_GT(fieldsSeen, 0u) << "scene " << scene << " offers no tuning fields";
    }
  }
}

}  // namespace
}  // namespace ms
