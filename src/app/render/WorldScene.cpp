/*
 * Turns the engine's live objects into coloured mesh instances plus the view, light and fog they
 * are drawn with. Build empties the frame's lists, picks the camera and, if the world can be seen,
 * fills in the view before anything else, because the culling of colliders and soldiers and the
 * facing of health bars read it back from the frame. The helpers then append to the solid and
 * glowing lists, the gun in hand having its own pair. The stride table outlives a call, so figures
 * walk only if the same WorldScene builds successive frames.
 */
#include "app/render/WorldScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "app/render/Models.h"
#include "app/render/ViewChoice.h"
#include "kits/BodyPart.h"
#include "app/render/Feedback.h"
#include "kits/EnemyAI.h"
#include "kits/EnemyAttack.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/KitTags.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Rendering.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

const Vector3 kSun = Vector3{0.4f, 0.8f, -0.45f}.Normalized();
constexpr float kSunStrength = 0.6f;
constexpr double kHitFlashSeconds = 0.15;
constexpr double kMuzzleFlashSeconds = 0.07;  // the shot's frame and the next at 30 frames a second
constexpr double kRecoilSeconds = 0.12;
constexpr float kSoldierHeight = 1.8f;
const Color kPilotSuit{0.2f, 0.24f, 0.3f, 1};
const Color kTracer{1.0f, 0.9f, 0.5f, 0.85f};

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The look of a solid the scene built: its object's name says what it is.
Color SurfaceColorOf(const GameObject& object) {
  // Names are tried before the tag, so a crate tagged Metal keeps its crate colour.
  const std::string_view name = object.name();
  if (name == "Arena") return {0.56f, 0.52f, 0.4f, 1};
  if (StartsWith(name, "Wall")) return {0.64f, 0.61f, 0.55f, 1};
  if (name == "Crate") return {0.52f, 0.37f, 0.2f, 1};
  if (name == "Tent") return {0.36f, 0.41f, 0.27f, 1};
  if (object.tag() == kittags::Metal) return {0.45f, 0.5f, 0.56f, 1};
  return {0.62f, 0.6f, 0.57f, 1};
}

// Whether a ball of `radius` at `center` may be seen: in front of the eye, nearer than the far
// plane and inside the four sides of the view. What is not is left out of the frame.
bool InView(const CameraView& view, Vector3 center, float radius) {
  const Vector3 offset = center - view.eye;
  const Vector3 ahead = view.rotation * Vector3::Forward(), right = view.rotation * Vector3{1, 0, 0},
                up = view.rotation * Vector3::Up();
  const float depth = offset.Dot(ahead);
  // The radius loosens both ends: a ball centred behind the eye is kept while part of it still
  // reaches in front.
  if (depth < -radius || depth > view.farPlane + radius) return false;
  // The field of view is the full vertical angle in degrees, so pi / 360 halves it and converts to
  // radians at once: 60 gives the tangent of 30 degrees, about 0.577.
  const float tanY = std::tan(view.fieldOfView * std::numbers::pi_v<float> / 360.0f), tanX = tanY * view.aspect;
  // Distance outside a side plane, through the plane's unit normal.
  const auto outside = [&](float across, float tanHalf) {
    // With a 90 degree view (tangent 1), a ball 12 to the side at depth 10 lies (12 - 10) / 1.414
    // = 1.41 outside the plane: radius 2 keeps it, radius 1 drops it. The abs folds two opposite
    // sides into one test.
    return (std::abs(across) - depth * tanHalf) / std::sqrt(1 + tanHalf * tanHalf) > radius;
  };
  return !outside(offset.Dot(right), tanX) && !outside(offset.Dot(up), tanY);
}

bool InPlayer(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->tag() == kittags::Player) return true;
  return false;
}

// An enemy's colliders are drawn as its figure.
bool PartOfEnemy(const GameObject& object) {
  // Looks at the object alone, not its parents, so a collider on a deeper child without either
  // component is still drawn as a solid.
  return object.GetComponent<EnemyDamage>() || object.GetComponent<BodyPart>();
}

void AddShape(InstanceSet& set, const Shape& shape, const Color& color, float tiled) {
  if (const auto* box = std::get_if<OrientedBox>(&shape)) {
    set.Add(MeshKind::Box, {Matrix4::FromAxes(box->center, box->axes[0] * (2 * box->halfExtents[0]),
                                              box->axes[1] * (2 * box->halfExtents[1]),
                                              box->axes[2] * (2 * box->halfExtents[2])),
                            color, 0, 0, tiled});
    return;
  }
  const auto& swept = std::get<SweptSphere>(shape);
  const ModelFrame at{swept.a, Quaternion::Identity(), 1};
  AddBall(set, at, {}, swept.radius, color);
  // Equal ends mean a plain sphere, which is already drawn; a rod of no length would have no
  // direction.
  if ((swept.b - swept.a).Magnitude() < 1e-5f) return;
  AddBall(set, {swept.b, Quaternion::Identity(), 1}, {}, swept.radius, color);
  AddRod(set, swept.a, swept.b, swept.radius, color);
}

void AddColliders(const Engine& engine, const Camera& camera, const CameraView& view, WorldFrame& frame) {
  for (const Collider* collider : engine.FindObjectsOfType<Collider>()) {
    const GameObject& object = collider->gameObject();
    if (!collider->enabled() || collider->isTrigger || PartOfEnemy(object) || InPlayer(object)) continue;
    // Keeps the shift below within the 32 bits of the mask.
    const int layer = std::clamp(object.layer(), 0, 31);
    if ((camera.cullingMask & (1u << layer)) == 0) continue;
    const Bounds& bounds = collider->WorldBounds();
    // Distance is measured to the nearest point of the bounds, so a long wall beside the eye is
    // kept however far off its middle is. With the eye at x 0 and bounds from 5 to 9, the nearest
    // x is 5; an eye inside the bounds gives distance 0.
    const Vector3 nearest{std::clamp(view.eye.x, bounds.min.x, bounds.max.x), std::clamp(view.eye.y, bounds.min.y, bounds.max.y),
                          std::clamp(view.eye.z, bounds.min.z, bounds.max.z)};
    if ((nearest - view.eye).Magnitude() > camera.CullDistance(layer)) continue;
    const Vector3 middle = (bounds.min + bounds.max) * 0.5f;
    if (!InView(view, middle, (bounds.max - middle).Magnitude())) continue;
    const bool ground = object.name() == "Arena" || StartsWith(object.name(), "Wall");
    AddShape(frame.solids, collider->WorldShape(), SurfaceColorOf(object), ground ? 1.0f : 0.0f);
  }
}

// The sky over the arena: the sky rig's colour overhead (the environment's day or night camera
// behind the view), fading into the fog at the horizon.
void SetSky(const Engine& engine, const Camera& camera, WorldFrame& frame) {
  // Of the enabled solid-colour cameras with a lower depth than this one, the one closest beneath
  // it wins.
  const Camera* backdrop = nullptr;
  for (const Camera* other : engine.rendering().cameras())
    if (other != &camera && other->isActiveAndEnabled() && other->depth < camera.depth &&
        other->clearFlags == CameraClearFlags::SolidColor && (!backdrop || other->depth > backdrop->depth))
      backdrop = other;
  const Color overhead = backdrop ? backdrop->backgroundColor : camera.backgroundColor;
  const RenderSettings& render = engine.renderSettings();
  // Taking the fog's colour lets distant solids fade into the sky without an edge; with no fog the
  // horizon is the overhead colour a quarter of the way to white.
  frame.skyHorizon = render.fog ? render.fogColor : Mix(overhead, Color::White(), 0.25f);
  frame.skyZenith = Mix(overhead, frame.skyHorizon, 0.15f);
  frame.ground = Mix(frame.skyHorizon, Color::Black(), 0.3f);
  // A night sky dims the sun.
  const float daylight = std::min(1.0f, Luma(overhead) * 1.6f);
  // An overhead luma of 0.625 or more is full day and gives 0.6, while black still leaves 0.18. A
  // luma of 0.25 makes daylight 0.4 and the sun 0.6 * 0.58 = 0.348.
  const float sun = kSunStrength * (0.3f + 0.7f * daylight);
  frame.sunColor = {sun, sun, sun * 0.95f, 1};
}

void AddHelicopters(const Engine& engine, WorldFrame& frame) {
  for (const GameObject* object : engine.objects()) {
    if (!object->activeInHierarchy() || (object->name() != "Helimodel" && object->name() != "Helicopter")) continue;
    // The departing one hovers on its body and turns its rotor; the arriving one's rotor spins on time.
    const GameObject* body = object->FindChild("Body");
    const GameObject* rotor = object->FindChild("Rotor");
    const Transform& at = body ? body->transform() : object->transform();
    // With no rotor object the angle follows game time at 900 degrees, or two and a half turns, a
    // second.
    const Quaternion turn = rotor ? rotor->transform().localRotation.get()
                                  : Quaternion::AngleAxis(static_cast<float>(engine.time().gameTime()) * 900, Vector3::Up());
    AddHelicopter(frame.solids, {at.position(), object->transform().rotation(), 1}, turn);
  }
}

void AddParticles(const Engine& engine, WorldFrame& frame) {
  for (const ParticleSystem* system : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!system->enabled() || system->particles().empty()) continue;
    const Transform& at = system->transform();
    const Vector3 origin = at.position();
    const Quaternion turn = at.rotation();
    // Falling ones are the hot sparks of a strike; rising ones smoke and dust that swell and thin.
    const bool sparks = system->gravity > 0;
    for (const Particle& p : system->particles()) {
      const float life = std::clamp(p.age / std::max(0.01f, system->startLifetime), 0.0f, 1.0f);
      // Particle positions are relative to their system, so turning or moving it carries along
      // those already out; its scale is not applied.
      const ModelFrame place{origin + turn * p.position, Quaternion::Identity(), 1};
      // Half way through life a spark has radius 0.0245 and alpha 0.65, while smoke has swollen to
      // 0.55 and thinned to 0.225. Zero gravity counts as smoke.
      if (sparks)
        AddBall(frame.glows, place, {}, 0.035f * (1 - life * 0.6f), {1, 0.75f, 0.3f, 1 - life * 0.7f}, Vector3::One(), 0, 1);
      else
        AddBall(frame.glows, place, {}, 0.25f + 0.6f * life, {0.55f, 0.53f, 0.5f, 0.45f * (1 - life)}, Vector3::One(), 0, 0.4f);
    }
  }
}

// Images that hang on no canvas stand in the world (the enemies' health bars): a bar turned to
// face the camera, its fill in its colour over a dark back.
void AddWorldImages(const Engine& engine, const CameraView& view, WorldFrame& frame) {
  constexpr float kWidth = 0.8f, kHeight = 0.09f;
  for (const Image* image : engine.FindObjectsOfType<Image>()) {
    if (!image->enabled() || RootCanvasOf(image->gameObject())) continue;
    const Vector3 at = image->transform().position();
    // Looking from the eye to the bar points local z away from the viewer, so the fill's offset of
    // -0.01 puts it in front of its back.
    const ModelFrame facing{at, Quaternion::LookRotation(at - view.eye), 1};
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    AddBox(frame.glows, facing, {}, {kWidth + 0.04f, kHeight + 0.04f, 0.01f}, {0.05f, 0.05f, 0.05f, 0.75f}, 0, 1);
    const Color bar = image->color == Color::White() ? Color{0.85f, 0.15f, 0.12f, 1} : image->color;
    // A box is placed by its middle, so the shift pins the bar's left end as it empties: at fill
    // 0.25 it is 0.2 wide about -0.3, spanning -0.4 to -0.2.
    if (fill > 0) AddBox(frame.glows, facing, {(fill - 1) * kWidth / 2, 0, -0.01f}, {kWidth * fill, kHeight, 0.01f}, bar, 0, 1);
  }
}

GunLook LookOf(const Weapon& weapon) {
  const std::string& name = weapon.gameObject().name();
  GunLook look;
  look.shotgun = StartsWith(name, "ShotGun");
  // A name such as ShotGun[3] gives index 3, as atoi stops at the closing bracket; with no bracket
  // the index keeps its default.
  const std::size_t open = name.find('[');
  if (open != std::string::npos) look.index = std::atoi(name.c_str() + open + 1);
  return look;
}

void AddHeldGun(const Engine& engine, WorldFrame& frame) {
  const GameObject* player = engine.FindWithTag(kittags::Player);
  const FPSPlayer* body = player ? player->GetComponent<FPSPlayer>() : nullptr;
  const Weapon* weapon = WeaponInHand(engine);
  if (!weapon || (body && body->isDead())) return;
  frame.firstPerson = true;
  const Weapon::ShotRecord& shot = weapon->lastShot();
  const double age = engine.time().gameTime() - shot.time;
  // The flash is full or absent, not faded, and the tracer below hangs on the same value, so both
  // show in the same frames.
  const float flash = FadeOver(age, kMuzzleFlashSeconds) > 0 ? 1.0f : 0.0f;
  const Vector3 muzzle = AddHeldGun(frame.held, frame.heldGlows, LookOf(*weapon), FadeOver(age, kRecoilSeconds), flash);
  // The tracer runs from the muzzle, as the world sees it, to where the bullet stopped.
  if (flash > 0) {
    // The muzzle is returned in the camera's space and has to be turned and moved by the view
    // before it can be joined to shot.to, a point in the world.
    const Vector3 from = frame.view.eye + frame.view.rotation * muzzle;
    AddRod(frame.glows, from + (shot.to - from).Normalized() * 0.5f, shot.to, 0.012f, kTracer, 0, 1);
  }
}

}  // namespace

const WorldScene::Stride& WorldScene::StrideOf(const GameObject& body, Vector3 at, double now) {
  // An existing entry is left untouched by try_emplace; a fresh one has no earlier place to
  // measure from, so its figure starts standing still.
  auto [it, fresh] = strides_.try_emplace(&body, Stride{at, now, 0, 0, frame_});
  Stride& stride = it->second;
  stride.frame = frame_;
  const double dt = now - stride.time;
  // When game time has not moved on the pose is kept, which also avoids a division by zero.
  if (!fresh && dt > 0) {
    Vector3 moved = at - stride.last;
    moved.y = 0;
    const float speed = moved.Magnitude() / static_cast<float>(dt);
    // Phase grows with distance rather than time, so the feet keep pace with the ground at any
    // speed. Moving 0.05 in a thirtieth of a second is 1.5 units a second: phase rises by 0.225
    // and walking reaches its full 1.
    stride.phase += moved.Magnitude() * 4.5f;
    stride.walking = std::clamp(speed / 1.5f, 0.0f, 1.0f);
    stride.last = at;
    stride.time = now;
  }
  return stride;
}

void WorldScene::AddSoldiers(const Engine& engine, WorldFrame& frame) {
  const double now = engine.time().gameTime();
  // Numbers this pass: StrideOf stamps the figures it is asked about, and the sweep after the loop
  // erases entries with an older stamp. Culled enemies must therefore skip StrideOf, as they do.
  ++frame_;
  for (const EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) {
    const GameObject& body = enemy->gameObject();
    // Its figure stands in a ball of a little more than its height about its middle.
    if (!InView(frame.view, body.transform().position() + body.transform().up(), 1.3f)) continue;
    SoldierPose pose;
    // The figure is modelled 1.8 high and scaled to the capsule: height 2 at local scale 0.9 is
    // 1.8, so scale 1. Parents' scales are not counted.
    float height = kSoldierHeight;
    if (const CapsuleCollider* shape = body.GetComponent<CapsuleCollider>()) height = shape->height * body.transform().localScale.get().y;
    pose.body = {body.transform().position(), body.transform().rotation(), height / kSoldierHeight};
    // A stand-by for bodies without a head sphere; otherwise the first child with both a sphere
    // collider and a BodyPart sets the head, so it is drawn where its collider is.
    pose.head = pose.body.Point({0, 1.7f, 0});
    for (const GameObject* part : body.children())
      if (const SphereCollider* head = part->GetComponent<SphereCollider>(); head && part->GetComponent<BodyPart>()) {
        const auto& sphere = std::get<SweptSphere>(head->WorldShape());
        pose.head = sphere.a;
        pose.headRadius = sphere.radius;
        break;
      }
    const Stride& stride = StrideOf(body, pose.body.origin, now);
    pose.stride = stride.phase;
    // A dead body that is still being moved must not appear to walk.
    pose.walking = enemy->isDead() ? 0 : stride.walking;
    const EnemyAI* ai = body.GetComponent<EnemyAI>();
    pose.aiming = !enemy->isDead() && ai && ai->isActiveAndEnabled() && ai->InRange();
    pose.flash = 0.85f * FadeOver(now - enemy->lastHitTime(), kHitFlashSeconds);
    if (const EnemyAttack* gun = body.GetComponent<EnemyAttack>(); gun && !enemy->isDead())
      pose.muzzle = FadeOver(now - gun->lastShotTime(), kMuzzleFlashSeconds) > 0 ? 1.0f : 0.0f;
    AddSoldier(frame.solids, frame.glows, pose);
  }
  // Figures out of sight or gone start their walk afresh when seen again.
  std::erase_if(strides_, [&](const auto& entry) { return entry.second.frame != frame_; });
  // Pilots are neither culled nor tracked in the stride table, so they stand at full size with
  // their legs still.
  for (const GameObject* object : engine.objects()) {
    if (!object->activeInHierarchy() || object->name() != "PilotModel") continue;
    SoldierPose pilot;
    pilot.body = {object->transform().position(), object->transform().rotation(), 1};
    pilot.head = pilot.body.Point({0, 1.7f, 0});
    pilot.uniform = kPilotSuit;
    AddSoldier(frame.solids, frame.glows, pilot);
  }
}

void WorldScene::Build(const Engine& engine, int width, int height, WorldFrame& frame) {
  // Emptied before the early return, so an unseen world leaves no instances behind. The view and
  // light do keep their old values then, so `seen` has to be read first.
  frame.solids.Clear();
  frame.glows.Clear();
  frame.held.Clear();
  frame.heldGlows.Clear();
  frame.firstPerson = false;
  const Camera* camera = ViewCamera(engine);
  frame.seen = camera && width > 0 && height > 0 && !WorldCoveredByPanel(engine, camera);
  if (!frame.seen) return;
  frame.view = {camera->transform().position(), camera->transform().rotation(), camera->fieldOfView,
                std::max(0.01f, camera->nearClipPlane), camera->farClipPlane,
                static_cast<float>(width) / static_cast<float>(height)};
  const RenderSettings& render = engine.renderSettings();
  frame.ambient = render.ambientLight;
  frame.sunDirection = kSun;
  frame.fogColor = render.fogColor;
  frame.fogDensity = render.fog ? render.fogDensity : 0;
  frame.grey = GreyscalePower(engine, *camera);
  SetSky(engine, *camera, frame);
  AddColliders(engine, *camera, frame.view, frame);
  AddSoldiers(engine, frame);
  AddHelicopters(engine, frame);
  AddParticles(engine, frame);
  AddWorldImages(engine, frame.view, frame);
  if (FirstPersonView(engine, camera)) AddHeldGun(engine, frame);
}

}  // namespace ms
