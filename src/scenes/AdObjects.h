#pragma once
// The advertising objects of the scenes, with their unit identifiers and switches from
// assets/ads.json. A missing or malformed file is logged with the file and the key, and the
// objects are built without identifiers (their loads then fail), so a scene never lacks them.

namespace ms {
class Engine;
}

namespace ms::scenes {

// The boot scene's ad objects: the long-lived ad manager and the two banner canvases with their
// backgrounds, and the boot scene's own secondary-network start-up and interstitial units.
void BuildAdManagerObjects(Engine& engine);

// What a scene that offers rewarded ads needs: the reward router "RewarderAds", the primary
// network's rewarded unit "PrimaryRewardedAds", the secondary one "OrvexRewarded", and the
// scene's secondary start-up and interstitial units that the ad manager's fallbacks ask. Call it
// while building the scene, after the boot scene has run.
void BuildRewardedAdObjects(Engine& engine);

}  // namespace ms::scenes
