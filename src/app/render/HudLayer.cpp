/*
 * Adds the sight, the hit marker, the hurt edge and the minimap to the caller's batch as flat
 * coloured quads. Each call reads the engine's present state and keeps nothing between frames: the
 * fading parts take their strength from the game time passed since the event. Sizes follow the
 * picture or the rectangle given, with lower limits that keep strokes and dots visible when it is
 * small.
 */
#include "app/render/HudLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/render/Feedback.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/KitTags.h"
#include "kits/Minimap.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

constexpr double kHitMarkerSeconds = 0.25;
constexpr double kHurtSeconds = 0.45;
const Color kSight{1, 1, 1, 0.9f};
const Color kHitMarker{1, 0.25f, 0.2f, 1};
const Color kEnemyDot{0.95f, 0.2f, 0.15f, 1};
const Color kPlayerMark{0.95f, 0.95f, 0.95f, 1};

// A short stroke of `thickness` from `a` to `b`.
void Stroke(Batch2D& batch, Vector2 a, Vector2 b, float thickness, const Color& color) {
  const Vector2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A stroke without length has no direction, and the next line would divide by zero.
  if (length <= 0) return;
  const Vector2 side{-d.y / length * thickness / 2, d.x / length * thickness / 2};
  const Vector2 quad[4] = {a - side, b - side, b + side, a + side};
  batch.FillQuad(quad, color);
}

}  // namespace

void DrawFirstPersonHud(Batch2D& batch, const Engine& engine, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Whole pixels, so an odd size does not centre the sight between two of them: a width of 1081
  // gives 541.
  const Vector2 centre{std::round(w / 2), std::round(h / 2)};
  // At 1080 high the arm is 24, the gap 10.8 and the stroke 3 pixels. Below 270 the arm stays at
  // 6, and below 720 the stroke stays at 2.
  const float arm = std::max(6.0f, h / 45), gap = arm * 0.45f, thick = std::max(2.0f, h / 360);
  for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}})
    Stroke(batch, centre + d * gap, centre + d * (gap + arm), thick, kSight);

  const double now = engine.time().gameTime();
  if (const Weapon* weapon = WeaponInHand(engine); weapon && weapon->lastShot().hitEnemy) {
    const float marker = FadeOver(now - weapon->lastShot().time, kHitMarkerSeconds);
    if (marker > 0) {
      Color c = kHitMarker;
      // A marker just above 0 still has an alpha of 0.4, so it goes out while clearly visible
      // instead of thinning away.
      c.a = 0.4f + 0.6f * marker;
      const float inner = arm * 0.9f, outer = arm * 1.9f;
      // These diagonals are not unit vectors, so the strokes lie about 1.41 times as far out as
      // `inner` and `outer` say.
      for (const Vector2 d : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}})
        Stroke(batch, centre + d * inner, centre + d * outer, thick * 1.5f, c);
    }
  }

  const GameObject* player = engine.FindWithTag(kittags::Player);
  const FPSPlayer* body = player ? player->GetComponent<FPSPlayer>() : nullptr;
  const float hurt = body ? FadeOver(now - body->lastHurtTime(), kHurtSeconds) : 0;
  if (hurt <= 0) return;
  // A red edge that fades towards the middle: bands of falling strength.
  const float edge = std::min(w, h) * 0.12f;
  constexpr int kBands = 12;
  // Each pass draws one ring. At 1920 by 1080 the edge is 129.6 and a band 10.8 pixels, and at
  // full hurt the alpha falls from 0.55 to about 0.05. The side bands start below the top one and
  // end above the bottom one, so corners are not blended twice.
  for (int i = 0; i < kBands; ++i) {
    const float inset = edge * static_cast<float>(i) / kBands, band = edge / kBands;
    const Color red{0.85f, 0.05f, 0.03f, 0.55f * hurt * (1 - static_cast<float>(i) / kBands)};
    batch.Fill({inset, inset, w - inset, inset + band}, red);
    batch.Fill({inset, h - inset - band, w - inset, h - inset}, red);
    batch.Fill({inset, inset + band, inset + band, h - inset - band}, red);
    batch.Fill({w - inset - band, inset + band, w - inset, h - inset - band}, red);
  }
}

// `image` must carry a RawImage with its camera set, as both are dereferenced at once. A Minimap
// beside the camera is optional: without it the map follows the tagged player, or the camera's own
// position when there is none, from a height of 60.
void DrawMinimap(Batch2D& batch, const Engine& engine, const GameObject& image, const UiRect& rect) {
  const RawImage& view = *image.GetComponent<RawImage>();
  const Camera& camera = *view.camera;
  const Minimap* map = camera.gameObject().GetComponent<Minimap>();
  const GameObject* target = map && map->target ? map->target.get() : engine.FindWithTag(kittags::Player);
  const Vector3 centre = target ? target->transform().position() : camera.transform().position();
  const float height = map ? map->height : 60;
  // What the camera sees of the ground from its height, across the frame's shorter side.
  const float reach = height * std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  const float half = std::min(rect.xMax - rect.xMin, rect.yMax - rect.yMin) / 2;
  const Vector2 middle = rect.center();
  batch.Fill(rect, {0.1f, 0.14f, 0.12f, 0.85f});
  batch.Outline(rect, 2, {0.8f, 0.85f, 0.8f, 0.7f});
  // The map turns with the heading: the player's ahead is up.
  float heading = 0;
  if (target && (!map || map->rotateWithTarget)) {
    const Vector3 ahead = target->transform().forward();
    // Zero when facing +z, growing towards +x.
    heading = std::atan2(ahead.x, ahead.z);
  }
  const float c = std::cos(heading), s = std::sin(heading);
  const float dot = std::max(3.0f, half * 0.07f);
  for (const EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) {
    if (enemy->isDead()) continue;
    const Vector3 offset = enemy->transform().position() - centre;
    // Turns the offset so that the heading points up. Facing +x, c is 0 and s is 1, and an enemy
    // 10 units along +x lands at (0, 10), straight above the centre.
    Vector2 at{offset.x * c - offset.z * s, offset.x * s + offset.z * c};
    // World units to pixels: a height of 60 and a 60 degree view reach 34.6 units, so with half =
    // 100 one unit is about 2.9 pixels.
    at = at * (half / reach);
    // Those beyond the map's reach wait on its rim, so every live enemy has its dot.
    const float distance = std::sqrt(at.x * at.x + at.y * at.y), limit = half - dot * 1.5f;
    if (distance > limit) at = at * (limit / distance);
    const Vector2 p = middle + at;
    batch.Fill({p.x - dot, p.y - dot, p.x + dot, p.y + dot}, kEnemyDot);
  }
  const float mark = dot * 1.6f;
  // The third point lies higher than the two lower corners, which cuts the notch in the arrow's
  // tail.
  const Vector2 arrow[4] = {{middle.x, middle.y + mark}, {middle.x + mark * 0.7f, middle.y - mark * 0.7f},
                            {middle.x, middle.y - mark * 0.2f}, {middle.x - mark * 0.7f, middle.y - mark * 0.7f}};
  batch.FillQuad(arrow, kPlayerMark);
}

}  // namespace ms
