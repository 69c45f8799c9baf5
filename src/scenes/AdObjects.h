#pragma once
// The advertising objects of the scenes, with their unit identifiers and switches from
// assets/ads.json. A missing or malformed file is logged with the file and the key, and the
// objects are built without identifiers (their loads then fail), so a scene never lacks them.

namespace ms {
class Engine;
}

namespace ms::scenes {

// The boot scene's long-lived ad objects: the ad manager, the secondary network's start-up and
// interstitial units, and the two banner canvases with their backgrounds.
void BuildAdManagerObjects(Engine& engine);

// What a scene that offers rewarded ads needs: the reward router "RewarderAds", the primary
// network's rewarded unit "PrimaryRewardedAds" and the secondary one "OrvexRewarded". Call it
// while building the scene, after the boot scene has run.
void BuildRewardedAdObjects(Engine& engine);

}  // namespace ms::scenes
