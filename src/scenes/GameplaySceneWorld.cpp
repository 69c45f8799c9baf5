#include <memory>
#include <string>

#include "economy/WeaponLoadoutHook.h"
#include "kits/BodyPart.h"
#include "kits/CameraController.h"
#include "kits/EnemyAI.h"
#include "kits/EnemyAttack.h"
#include "kits/EnemyDamage.h"
#include "kits/EnemyFall.h"
#include "kits/FPSPlayer.h"
#include "kits/HealthBar.h"
#include "kits/HudManager.h"
#include "kits/KitTags.h"
#include "kits/Minimap.h"
#include "kits/MouseLook.h"
#include "kits/PlayerMotor.h"
#include "kits/Weapon.h"
#include "kits/WeaponInventory.h"
#include "level/LastBulletFire.h"
#include "level/PlayerSpawnPoint.h"
#include "mission/GameplayControl.h"
#include "platform/core/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/MissionTable.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::gameplay {

namespace {
// The kit's slots: 0 is the empty hand, then the catalogue's 7 rifles and 6 shotguns.
constexpr int kRifleSlots = 7;
constexpr int kShotgunSlots = 6;
constexpr float kEyeHeight = 1.6f;
constexpr float kEnemyHeadHeight = 1.7f;
constexpr float kHeadMultiplier = 2;
constexpr float kCameraFarClip = 850;
// Far enough that the nearest ring of enemies (firstRingRadius) only fires once the player closes in.
constexpr float kEnemyAttackRange = 20;
constexpr float kEnemyFireRate = 1.5f;
constexpr float kArenaSize = 200;
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;
constexpr float kHeadRadius = 0.15f;
// An enemy's body ends at the shoulders, where its head sits, so that a shot at the head meets
// the head and not the body round it.
constexpr float kEnemyBodyHeight = kEnemyHeadHeight - kHeadRadius;

void BuildEnvironment(Engine& engine, GameplayControl& control) {
  GameObject& environment = engine.CreateObject("Environment");
  control.Environment = &environment;
  GameObject& arena = engine.CreateObject("Arena", &environment);
  BoxCollider& floor = arena.AddComponent<BoxCollider>();
  // The slab is 1 thick and centred at -0.5, so its top lies at y = 0, and it reaches 100 units
  // from the centre along x and z.
  floor.center = {0, -0.5f, 0};
  floor.size = {kArenaSize, 1, kArenaSize};
  control.SmallEnv = &engine.CreateObject("SmallEnv", &environment);
  control.BigEnv = &engine.CreateObject("BigEnv", &environment);
  GameObject& heli3 = engine.CreateObject("Level_3_Heli");
  heli3.SetActive(false);
  control.Level_3_Heli = &heli3;
  GameObject& heli4 = engine.CreateObject("Level_4_Helicopter");
  heli4.SetActive(false);
  control.Level_4_Helicopter = &heli4;
}

WeaponSlot MakeWeaponSlot(Engine& engine, GameObject& manager, std::string name, ParticleSystem& impact) {
  GameObject& object = engine.CreateObject(std::move(name), &manager);
  object.SetActive(false);  // the inventory shows the one in hand
  WeaponSlot slot;
  slot.weapon = &object.AddComponent<Weapon>();
  slot.weapon->impactEffect = &impact;
  return slot;
}

// The sparks and dust a bullet kicks up where it strikes, shared by every gun.
ParticleSystem& MakeBulletImpact(Engine& engine) {
  ParticleSystem& sparks = engine.CreateObject("BulletImpact").AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.duration = 0.05f;
  sparks.emissionRate = 300;
  sparks.startLifetime = 0.35f;
  sparks.startSpeed = 3.5f;
  sparks.spread = 0.9f;
  sparks.gravity = 9.8f;
  sparks.maxParticles = 30;
  return sparks;
}

// The player rig: body, first-person camera with the camera controller, weapon manager with the
// gameplay copy of the catalogue.
void BuildPlayer(Engine& engine, GameplayControl& control, const MissionTable& table) {
  GameObject& playerMain = engine.CreateObject("PlayerMain");
  control.PlayerMain = &playerMain;

  GameObject& player = engine.CreateObject("Player", &playerMain);
  player.SetTag(std::string(kittags::Player));
  player.transform().SetPosition(table.arena.playerStart);
  player.AddComponent<FPSPlayer>();
  CapsuleCollider& playerBody = player.AddComponent<CapsuleCollider>();
  playerBody.radius = kBodyRadius;
  playerBody.height = kBodyHeight;
  playerBody.center = {0, kBodyHeight / 2, 0};
  player.AddComponent<PlayerMotor>();

  GameObject& view = engine.CreateObject("MainCamera", &player);
  view.SetTag("MainCamera");
  view.transform().localPosition = {0, kEyeHeight, 0};
  Camera& camera = view.AddComponent<Camera>();
  camera.farClipPlane = kCameraFarClip;
  camera.clearFlags = CameraClearFlags::SolidColor;  // the skybox comes in with the fade
  view.AddComponent<AudioSource>().playOnAwake = false;
  MouseLook& look = view.AddComponent<MouseLook>();
  look.playerBody = &player;
  CameraController& rig = view.AddComponent<CameraController>();
  rig.mainCamera = &camera;
  rig.mouseLook = &look;

  GameObject& manager = engine.CreateObject("WeaponManager", &view);
  WeaponInventory& inventory = manager.AddComponent<WeaponInventory>();
  manager.AddComponent<WeaponLoadoutHook>();
  inventory.weapons.emplace_back();
  ParticleSystem& impact = MakeBulletImpact(engine);
  for (int i = 0; i < kRifleSlots; ++i)
    inventory.weapons.push_back(MakeWeaponSlot(engine, manager, "Rifle[" + std::to_string(i) + "]", impact));
  for (int j = 0; j < kShotgunSlots; ++j)
    inventory.weapons.push_back(MakeWeaponSlot(engine, manager, "ShotGun[" + std::to_string(j) + "]", impact));

  // Each mission's set-up places the player where that mission starts.
  for (std::size_t i = 0; i < table.totalEnemies.size(); ++i) {
    GameObject& setUp = engine.CreateObject("playerMain[" + std::to_string(i) + "]", &playerMain);
    setUp.transform().SetPosition(table.arena.playerStart);
    setUp.AddComponent<PlayerSpawnPoint>();
    setUp.SetActive(false);
    control.playerMain.emplace_back(&setUp);
  }
}

void BuildHud(Engine& engine, GameplayControl& control) {
  GameObject& hudSystem = engine.CreateObject("HudSystem");
  control.HudSystem = &hudSystem;
  HudManager& hud = hudSystem.AddComponent<HudManager>();
  hud.SetEnabled(false);  // the controller enables it on start
  control.HudSystemScript = &hud;

  Canvas& canvas = MakeCanvas(engine, "PlayerHudCanvas", 5);
  engine.SetParent(canvas.gameObject(), &hudSystem);
  hud.playerHudCanvas = &canvas.gameObject();
  hud.player = engine.FindObjectOfType<FPSPlayer>(true);
  // Over the whole screen: the health bottom left, its bar on a track of its full length, the
  // ammunition bottom right, each under its caption.
  FillParent(canvas.gameObject());
  hud.healthText = &MakeLabel(engine, "healthText", &canvas.gameObject(), "100");
  PlaceAt(hud.healthText->gameObject(), {0.06f, 0.06f}, {120, 40});
  CaptionAbove(engine, *hud.healthText, "Health").color = Color::White();
  hud.healthBar = &MakeBar(engine, "healthBar", &canvas.gameObject(), {0.11f, 0.045f}, {0.33f, 0.075f},
                           Color{0.85f, 0.15f, 0.15f, 1});
  Text& ammo = MakeLabel(engine, "bulletCount", &canvas.gameObject(), "0 / 0");
  PlaceAt(ammo.gameObject(), {0.88f, 0.06f}, {160, 44});
  CaptionAbove(engine, ammo, "Ammo").color = Color::White();
  ammo.gameObject().SetTag(std::string(kittags::AmmoLabel));
}

void BuildMinimapAndMusic(Engine& engine, GameplayControl& control) {
  GameObject& minimap = engine.CreateObject("minimap");
  Camera& view = minimap.AddComponent<Camera>();
  view.clearFlags = CameraClearFlags::SolidColor;
  minimap.AddComponent<Minimap>();
  control.minimap = &minimap;
  // The map's picture is shown in the HUD's minimap frame.
  if (GameObject* frame = control.MiniMap.get()) frame->AddComponent<RawImage>().camera = &view;

  GameObject& music = engine.CreateObject("bgMusic");
  AudioSource& source = music.AddComponent<AudioSource>();
  source.clip = std::make_shared<AudioClip>(AudioClip{"GameplayMusic"});
  source.loop = true;
  control.bgMusic = &music;

  engine.CreateObject("LastBulletFire").AddComponent<LastBulletFire>();
}

void BuildEnemy(Engine& engine, GameObject& group, const MissionTable& table, Vector3 at, int index) {
  GameObject& body = engine.CreateObject("Enemy[" + std::to_string(index) + "]", &group);
  body.SetTag(std::string(kittags::Flesh));
  body.transform().SetPosition(at);
  body.transform().LookAt({table.arena.playerStart.x, at.y, table.arena.playerStart.z});
  CapsuleCollider& shape = body.AddComponent<CapsuleCollider>();
  shape.radius = kBodyRadius;
  shape.height = kEnemyBodyHeight;
  shape.center = {0, kEnemyBodyHeight / 2, 0};
  EnemyDamage& damage = body.AddComponent<EnemyDamage>();
  damage.hitPoints = table.arena.enemyHitPoints;
  EnemyAI& ai = body.AddComponent<EnemyAI>();
  ai.attackRange = kEnemyAttackRange;
  body.AddComponent<EnemyAttack>().fireRate = kEnemyFireRate;
  body.AddComponent<HealthBar>().enemy = &damage;
  body.AddComponent<EnemyFall>().enemy = &damage;

  GameObject& head = engine.CreateObject("Head", &body);
  head.SetTag(std::string(kittags::HitBox));
  head.transform().localPosition = {0, kEnemyHeadHeight, 0};
  head.AddComponent<SphereCollider>().radius = kHeadRadius;
  BodyPart& part = head.AddComponent<BodyPart>();
  part.enemy = &damage;
  part.damageMultiplier = kHeadMultiplier;
  damage.enemiesRig = {&body, &head};
}

// One group per mission, hidden until the controller arms that mission. A group's enemies are
// built when it is first shown (or looked into): a scene load builds the groups, not the ninety
// missions' soldiers.
void BuildSpawns(Engine& engine, GameplayControl& control, const MissionTable& table) {
  GameObject& spawner = engine.CreateObject("LevelSpawner");
  control.LevelSpawner = &spawner;
  // The deferred builders may run after this function has returned, when the caller's table could
  // be gone. They share one copy, which lives as long as any of them holds it.
  const auto shared = std::make_shared<const MissionTable>(table);
  for (std::size_t i = 0; i < table.totalEnemies.size(); ++i) {
    GameObject& group = engine.CreateObject("levelSpawn[" + std::to_string(i) + "]", &spawner);
    group.SetActive(false);
    // The index is captured by value because the loop variable will have moved on by the time the
    // group is built.
    engine.DeferChildren(group, [shared, i](GameObject& built) {
      // The mission's enemy count decides the positions, and one enemy is built for each position
      // returned. With no positions the group stays empty.
      const std::vector<Vector3> positions = shared->EnemyPositions(shared->totalEnemies[i]);
      for (std::size_t j = 0; j < positions.size(); ++j)
        BuildEnemy(built.engine(), built, *shared, positions[j], static_cast<int>(j));
    });
    control.levelSpawn.emplace_back(&group);
  }
  // The counts are copied to the controller in the same order as levelSpawn, so entry i is the
  // enemy total for group i.
  control.TotalEnemies = table.totalEnemies;
}
}  // namespace

// Call once per scene with a controller that has no spawn points or groups yet, since both lists
// are appended to, not replaced.
void BuildGameplayWorld(Engine& engine, GameplayControl& control, const MissionTable& table) {
  BuildEnvironment(engine, control);
  BuildPlayer(engine, control, table);
  BuildHud(engine, control);
  BuildMinimapAndMusic(engine, control);
  BuildSpawns(engine, control, table);
}

}  // namespace ms::scenes::gameplay
