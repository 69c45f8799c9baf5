/*
 * Checks that the headless defaults are put only where the engine options hold nothing, and that
 * supplied services, ad network and seed come through unchanged.
 */
#include "platform/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessServices.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {
namespace {

TEST(HeadlessHost, FillsOnlyThePiecesTheOptionsLeaveEmpty) {
  EngineOptions empty = WithHeadlessHost();
  EXPECT_NE(dynamic_cast<HeadlessServices*>(empty.services.get()), nullptr);
  EXPECT_NE(dynamic_cast<SimulatedAdNetwork*>(empty.ads.get()), nullptr);

  EngineOptions given;
  auto services = std::make_unique<HeadlessServices>();
  auto ads = std::make_unique<SimulatedAdNetwork>();
  // Raw pointers are noted before the moves empty the owners; comparing them later proves the same
  // objects came back.
  const Services* servicesGiven = services.get();
  const AdSdk* adsGiven = ads.get();
  given.services = std::move(services);
  given.ads = std::move(ads);
  given.seed = 7;
  const EngineOptions filled = WithHeadlessHost(std::move(given));
  EXPECT_EQ(filled.services.get(), servicesGiven);
  EXPECT_EQ(filled.ads.get(), adsGiven);
  EXPECT_EQ(filled.seed, 7u);
}

}  // namespace
}  // namespace ms
