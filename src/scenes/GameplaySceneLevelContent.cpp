// The gameplay scene's level content: the arena's walls and the camps of each classic level, the
// day and night sky rigs, the camera rig's culling and look-at, mission 1's intro with its caption
// and skip button, mission 2's helicopter ending with the pilot's call, the helicopters and their
// pilots in missions 3 and 4, the quality adjuster, the ambience and the lose screen's grey view
// and smoke.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "kits/CameraController.h"
#include "kits/PlayerMotor.h"
#include "level/CamWait.h"
#include "level/CameraCulling.h"
#include "level/CameraSelection.h"
#include "level/ChangeAllText.h"
#include "level/CutsceneTimeline.h"
#include "level/Dialogue.h"
#include "level/EndingCutsceneStarter.h"
#include "level/EnemiesSpawn.h"
#include "level/FirstPersonCam.h"
#include "level/GameSound.h"
#include "level/Greyscale.h"
#include "level/HeliTrigger.h"
#include "level/ImprovisedOcclusionCulling.h"
#include "level/LaterDelay.h"
#include "level/LeftRightMove.h"
#include "level/Level1CutScene.h"
#include "level/Level2EndCutScene.h"
#include "level/LookAt.h"
#include "level/QualitySettingsAdjuster.h"
#include "level/SoldierSpawn.h"
#include "level/TextArray1.h"
#include "level/TurnOffEnv.h"
#include "level/UnScaledTime.h"
#include "level/rotation.h"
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
constexpr float kArenaHalf = 100;       // the floor is 200 x 200
constexpr float kWallHeight = 8;
constexpr float kCampRadius = 88;       // well behind the farthest ring of enemies
constexpr int kSkyLayer = 8;
constexpr float kLowFrameRateSeconds = 5;  // of low frame rate before a resolution step
constexpr float kIntroSeconds = 8;
constexpr float kEndingSeconds = 6;
constexpr float kEndingLookSpeed = 2;
constexpr float kRotorDegreesPerSecond = 900;
constexpr const char* kLabelFont = "Stencil";
// Over the mission's canvases and its result screens, under the pause screen and the overlays, so
// that a paused intro cannot be skipped from under the pause screen.
constexpr int kCutSceneCanvasOrder = 15;
constexpr const char* kIntroCaption = "Mission 1: Hold the arena";
constexpr float kPilotLineSeconds = 2.5f;
constexpr const char* kPilotTemplate = "Soldier/Pilot";
constexpr int kLoseViewDepth = 3;  // over the player's camera, which the lose screen covers
constexpr float kLoseViewPitch = 45;

Quaternion Facing(Vector3 from, Vector3 to) { return Quaternion::LookRotation(to - from); }

// Four walls round the floor: what the occlusion sweep sees at the end of every open view.
void BuildArenaWalls(Engine& engine, GameplayControl& control) {
  GameObject* arena = control.Environment ? control.Environment->FindChild("Arena") : nullptr;
  const struct {
    const char* name;
    Vector3 center, size;
  } walls[] = {{"WallNorth", {0, kWallHeight / 2, kArenaHalf}, {2 * kArenaHalf, kWallHeight, 1}},
               {"WallSouth", {0, kWallHeight / 2, -kArenaHalf}, {2 * kArenaHalf, kWallHeight, 1}},
               {"WallEast", {kArenaHalf, kWallHeight / 2, 0}, {1, kWallHeight, 2 * kArenaHalf}},
               {"WallWest", {-kArenaHalf, kWallHeight / 2, 0}, {1, kWallHeight, 2 * kArenaHalf}}};
  for (const auto& w : walls) {
    BoxCollider& box = engine.CreateObject(w.name, arena).AddComponent<BoxCollider>();
    box.center = w.center;
    box.size = w.size;
  }
}

// Each classic level's camp: two crates and a tent on the arena's edge, in a direction of its own.
void BuildCamps(Engine& engine, const MissionTable& table) {
  EnemiesSpawn& spawn = engine.CreateObject("EnemiesSpawn").AddComponent<EnemiesSpawn>();
  for (int i = 0; i < EnemiesSpawn::kLevels; ++i) {
    GameObject& camp = engine.CreateObject("spawnLevels[" + std::to_string(i) + "]", &spawn.gameObject());
    const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / EnemiesSpawn::kLevels;
    camp.transform().localPosition = table.arena.playerStart + Vector3{std::sin(angle), 0, std::cos(angle)} * kCampRadius;
    camp.SetActive(false);
    const struct {
      const char* name;
      Vector3 at, size;
    } props[] = {{"Crate", {-3, 0.75f, 0}, {1.5f, 1.5f, 1.5f}}, {"Crate", {3, 0.75f, 1}, {1.5f, 1.5f, 1.5f}},
                 {"Tent", {0, 1.5f, 4}, {5, 3, 4}}};
    for (const auto& p : props) {
      GameObject& prop = engine.CreateObject(p.name, &camp);
      prop.transform().localPosition = p.at;
      prop.AddComponent<BoxCollider>().size = p.size;
    }
    spawn.spawnLevels.emplace_back(&camp);
  }
}

// The sky behind everything: a day and a night backdrop camera, picked per mission.
void BuildSkyRigs(Engine& engine, GameplayControl& control) {
  CameraSelection& selection = engine.CreateObject("CameraSelection").AddComponent<CameraSelection>();
  const auto rig = [&](const char* name, Color sky) -> GameObject& {
    GameObject& object = engine.CreateObject(name, control.Environment.get());
    Camera& camera = object.AddComponent<Camera>();
    camera.depth = -1;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = sky;
    camera.cullingMask = 1u << kSkyLayer;
    return object;
  };
  selection.dayCamera = &rig("dayCamera", Color{0.55f, 0.72f, 0.9f, 1});
  selection.nightCamera = &rig("nightCamera", Color{0.04f, 0.05f, 0.12f, 1});
}

// The first-person camera's share: far plane by the occlusion sweep, short culling of small
// props, and the look-at the cutscenes steer.
void BuildCameraRig(Engine& engine) {
  CameraController* rig = engine.FindObjectOfType<CameraController>(true);
  if (!rig) return;
  GameObject& view = rig->gameObject();
  view.AddComponent<ImprovisedOcclusionCulling>();
  view.AddComponent<CameraCulling>();
  LookAt& look = view.AddComponent<LookAt>();
  look.SetEnabled(false);
  rig->lookAt = &look;
}

// The player stands still for a moment while the mission's view settles in.
void BuildSettleWait(Engine& engine) {
  PlayerMotor* motor = engine.FindObjectOfType<PlayerMotor>(true);
  if (!motor) return;
  motor->SetEnabled(false);
  motor->gameObject().AddComponent<CamWait>();
}

// Mission 1: the camera sweeps in from above the arena towards the player, then hands over.
void BuildIntro(Engine& engine, GameplayControl& control, const MissionTable& table) {
  if (control.playerMain.empty()) return;
  GameObject& intro = engine.CreateObject("Level1CutScene", control.playerMain[0].get());
  Level1CutScene& end = intro.AddComponent<Level1CutScene>();
  GameObject& camera = engine.CreateObject("CutSceneCamera", &intro);
  camera.AddComponent<Camera>().depth = 2;  // over the player's camera while it plays

  const Vector3 player = table.arena.playerStart + Vector3{0, 1.6f, 0};
  const Vector3 stops[] = {{-60, 40, -80}, {40, 25, -40}, {10, 8, -12}, {0, 2, -4}};
  CutsceneTrack track;
  track.target = &camera;
  for (int i = 0; i < 4; ++i) {
    const Vector3 at = table.arena.playerStart + stops[i];
    track.keys.push_back({kIntroSeconds * static_cast<float>(i) / 3, at, Facing(at, player)});
  }
  CutsceneTimeline& timeline = intro.AddComponent<CutsceneTimeline>();
  timeline.tracks.push_back(std::move(track));
  timeline.duration = kIntroSeconds;
  timeline.onEnd.AddListener("Level1CutScene.CutSceneEnd", BindHandler(&end, &Level1CutScene::CutSceneEnd));

  // Over the sweep: the mission's caption typed out, and a skip button that shows once the
  // player has seen a little of it (real time, so a paused game still offers it).
  GameObject& canvas = UiObject(engine, "CutSceneCanvas", &intro);
  FillParent(canvas);
  canvas.AddComponent<Canvas>().sortingOrder = kCutSceneCanvasOrder;
  CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1280, 720};
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  Text& caption = MakeLabel(engine, "MissionCaption", &canvas, kIntroCaption);
  PlaceAt(caption.gameObject(), {0.5f, 0.15f}, {1000, 60});
  caption.gameObject().AddComponent<TextArray1>();
  caption.gameObject().AddAlias("textComp");
  Button& skip = MakeButton(engine, "laterButton", &canvas, "Level1CutScene.CutSceneEnd",
                            BindHandler(&end, &Level1CutScene::CutSceneEnd));
  PlaceAt(skip.gameObject(), {0.92f, 0.22f}, {160, 56});  // above the ammunition
  FillParent(MakeLabel(engine, "laterButtonText", &skip.gameObject(), "Skip").gameObject());
  skip.gameObject().SetActive(false);
  canvas.AddComponent<LaterDelay>().laterButton = &skip.gameObject();
}

// Mission 2: once the last kill has won the mission, a helicopter comes down behind the player
// and the camera rises and turns to it before the win screen.
void BuildHelicopterEnding(Engine& engine, GameplayControl& control, const MissionTable& table) {
  if (control.playerMain.size() < 2) return;
  GameObject& setUp = *control.playerMain[1];
  GameObject& ending = engine.CreateObject("Level2EndCutScene", &setUp);
  ending.SetActive(false);
  EndingCutsceneStarter& starter = setUp.AddComponent<EndingCutsceneStarter>();
  starter.cutscene = &ending;

  GameObject& heli = engine.CreateObject("Helicopter", &ending);
  Level2EndCutScene& end = ending.AddComponent<Level2EndCutScene>();
  end.Helicopter = &heli;
  end.smoothSpeed = kEndingLookSpeed;

  const Vector3 pad = table.arena.playerStart + Vector3{0, 0, -15};
  CutsceneTrack heliTrack;
  heliTrack.target = &heli;
  heliTrack.keys = {{0, pad + Vector3{-40, 35, -60}, {}}, {kEndingSeconds * 0.8f, pad + Vector3{0, 3, 0}, {}},
                    {kEndingSeconds, pad, {}}};
  CutsceneTimeline& timeline = ending.AddComponent<CutsceneTimeline>();
  timeline.tracks.push_back(std::move(heliTrack));
  if (CameraController* rig = engine.FindObjectOfType<CameraController>(true)) {
    // The player's camera rises from eye height; its turn is the look-at's.
    CutsceneTrack cameraTrack;
    cameraTrack.target = &rig->gameObject();
    const Vector3 eye = rig->transform().localPosition;
    cameraTrack.keys = {{0, eye, {}}, {kEndingSeconds, eye + Vector3{0, 2.5f, 0}, {}}};
    cameraTrack.turns = false;
    timeline.tracks.push_back(std::move(cameraTrack));
  }
  timeline.duration = kEndingSeconds;
  timeline.onEnd.AddListener("Level2EndCutScene.LevelClear", BindHandler(&end, &Level2EndCutScene::LevelClear));

  // The pilot calls the player in; once the line has played the rotor wash kicks up the dust.
  GameObject& wash = engine.CreateObject("RotorWash", &heli);
  wash.AddComponent<ParticleSystem>();
  wash.SetActive(false);
  Dialogue& call = engine.CreateObject("Dialogue", &ending).AddComponent<Dialogue>();
  call.audioClip = std::make_shared<AudioClip>(AudioClip{"PilotCall", kPilotLineSeconds});
  call.OnDialogueEndFunction.AddListener("RotorWash.SetActive", [washRef = Ref<GameObject>(&wash)] {
    if (GameObject* dust = washRef.get()) dust->SetActive(true);
  });
}

// Missions 3 and 4: the helicopter that brought the player in lifts off when the player is on
// the spot, which is where the mission starts.
void BuildDepartingHelicopter(Engine& engine, GameObject* holder, const MissionTable& table) {
  if (!holder) return;
  GameObject& model = engine.CreateObject("Helimodel", holder);
  model.transform().localPosition = table.arena.playerStart + Vector3{6, 0, -4};
  GameObject& rotor = engine.CreateObject("Rotor", &model);
  rotor.transform().localPosition = {0, 2.5f, 0};
  rotor.AddComponent<rotation>().upVector = {0, kRotorDegreesPerSecond / rotation::kDegreesPerSecond, 0};
  GameObject& body = engine.CreateObject("Body", &model);
  LeftRightMove& hover = body.AddComponent<LeftRightMove>();
  hover.delta = 0.1f;
  hover.Yspeed = 3;

  GameObject& spot = engine.CreateObject("HeliTrigger", holder);
  spot.transform().localPosition = table.arena.playerStart;
  BoxCollider& volume = spot.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.center = {0, 1, 0};
  volume.size = {6, 3, 6};
  spot.AddComponent<HeliTrigger>().Helimodel = &model;

  // The pilot waits beside the helicopter. The marker the spawn point is placed by is for the
  // scene's author only and goes off when the mission starts.
  GameObject& pilotSpot = engine.CreateObject("SoldierSpawn", holder);
  pilotSpot.transform().localPosition = table.arena.playerStart + Vector3{9, 0, -2};
  pilotSpot.transform().localRotation = Facing(pilotSpot.transform().localPosition.get(), table.arena.playerStart);
  pilotSpot.AddComponent<SoldierSpawn>().soldier = kPilotTemplate;
  GameObject& marker = engine.CreateObject("env[0]", &pilotSpot);
  engine.CreateObject("TurnOffEnv", holder).AddComponent<TurnOffEnv>().env.emplace_back(&marker);
}

// The pilot: a figure only, so no shot or sight line of the mission meets it.
void RegisterPilotTemplate(Engine& engine) {
  engine.resources().RegisterTemplate(kPilotTemplate, [](Engine& e, GameObject* parent) -> GameObject& {
    GameObject& pilot = e.CreateObject("Pilot", parent);
    e.CreateObject("PilotModel", &pilot);
    return pilot;
  });
}

// The lose screen looks down on the arena in grey, from above where the player started; the
// look pad still turns the view.
void BuildLoseView(Engine& engine, GameplayControl& control, const MissionTable& table) {
  if (!control.LoseCanvas) return;
  GameObject& view = engine.CreateObject("LoseCamera", &control.LoseCanvas->gameObject());
  view.transform().SetPosition(table.arena.playerStart + Vector3{0, 30, -30});
  view.AddComponent<Camera>().depth = kLoseViewDepth;
  view.AddComponent<FirstPersonCam>().pitch = kLoseViewPitch;
  Greyscale& grey = view.AddComponent<Greyscale>();
  grey.mat = std::make_shared<Material>();
  grey.mat->name = "Greyscale";
}

void BuildSettingsAndEffects(Engine& engine, GameplayControl& control) {
  QualitySettingsAdjuster& quality =
      engine.CreateObject("QualitySettingsAdjuster").AddComponent<QualitySettingsAdjuster>();
  quality.thisSceneType = SceneType::Gameplay;
  quality.timerForFPS_Low = kLowFrameRateSeconds;

  GameObject& ambience = engine.CreateObject("music");
  AudioSource& wind = ambience.AddComponent<AudioSource>();
  wind.clip = std::make_shared<AudioClip>(AudioClip{"ArenaWind", 0});
  wind.loop = true;
  engine.CreateObject("GameSound").AddComponent<GameSound>().music = &ambience;

  ChangeAllText& fonts = engine.CreateObject("ChangeAllText").AddComponent<ChangeAllText>();
  fonts.newFont = std::make_shared<Font>(Font{kLabelFont});
  for (const Ref<Text>* label : {&control.objective, &control.levelObject, &control.numberEnemies})
    fonts.Texts.push_back(*label);

  if (control.LoseCanvas) {
    GameObject& smoke = engine.CreateObject("LoseSmoke", &control.LoseCanvas->gameObject());
    smoke.AddComponent<ParticleSystem>().gravity = -0.5f;
    smoke.AddComponent<UnScaledTime>();
  }
}
}  // namespace

void BuildLevelContent(Engine& engine, GameplayControl& control, const MissionTable& table) {
  BuildArenaWalls(engine, control);
  BuildCamps(engine, table);
  BuildSkyRigs(engine, control);
  BuildCameraRig(engine);
  BuildSettleWait(engine);
  BuildIntro(engine, control, table);
  BuildHelicopterEnding(engine, control, table);
  RegisterPilotTemplate(engine);
  BuildDepartingHelicopter(engine, control.Level_3_Heli.get(), table);
  BuildDepartingHelicopter(engine, control.Level_4_Helicopter.get(), table);
  BuildSettingsAndEffects(engine, control);
  BuildLoseView(engine, control, table);
}

}  // namespace ms::scenes::gameplay
