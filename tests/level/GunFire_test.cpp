/*
 * Tests the slow-motion bullet from launch to removal. Its first frame blanks the main camera,
 * plays the shot and cuts the time scale to 0.0001; later frames fly it toward the static
 * bulletTarget; a contact tagged Flesh hides the model and ends the shot. A kill also restores the
 * time scale, through the EnemyKillHook that the fixture installs. The hit tests call
 * OnTriggerEnter themselves, so they need no physics overlap.
 */
#include "level/GunFire.h"

#include <gtest/gtest.h>

#include "kits/BodyPart.h"
#include "kits/EnemyDamage.h"
#include "level/EnemyKillHook.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"

namespace ms {
namespace {

class GunFireTest : public ::testing::Test {
 protected:
  // mainCamera is a reference and must be bound here; engine is declared before it and so already
  // exists.
  GunFireTest() : mainCamera(engine.CreateObject("MainCamera").AddComponent<Camera>()) {
    EnemyKillHook::Install(engine);
    mainCamera.gameObject().SetTag("MainCamera");
    bullet = &engine.CreateObject("Bullet");
    model = &engine.CreateObject("bulletModel", bullet);
    shooter = &bullet->AddComponent<AudioSource>();
    fire = &bullet->AddComponent<GunFire>();
    fire->bulletModel = model;
    fire->bulletshooter = shooter;
    fire->shotsound = std::make_shared<AudioClip>(AudioClip{"shot"});
    fire->clipshoot = std::make_shared<AudioClip>(AudioClip{"impact"});
  }
  Collider& Target(const char* tag) {
    GameObject& object = engine.CreateObject("Target");
    object.SetTag(tag);
    return object.AddComponent<BoxCollider>();
  }
  // Names of the one-shot sounds in the order they were played, from the start of the test.
  std::vector<std::string> Clips() {
    std::vector<std::string> clips;
    for (const auto& shot : engine.audio().oneShots()) clips.push_back(shot.clip);
    return clips;
  }

  Engine engine{WithHeadlessHost()};
  Camera& mainCamera;
  GameObject* bullet = nullptr;
  GameObject* model = nullptr;
  AudioSource* shooter = nullptr;
  GunFire* fire = nullptr;
};

TEST_F(GunFireTest, TheShotBlanksTheMainCameraPlaysItsSoundAndAllButStopsGameTime) {
  engine.Step();
  EXPECT_EQ(fire->cameraMain.get(), &mainCamera.gameObject());
  EXPECT_EQ(mainCamera.cullingMask, 0u);
  EXPECT_EQ(Clips(), std::vector<std::string>{"shot"});
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0001f);
}

TEST_F(GunFireTest, FliesTowardTheTargetFourTenthsAFrameWhateverTheTimeScaleAndStandsStillWithoutOne) {
  engine.Step();
  engine.RunFrames(3);
  EXPECT_EQ(bullet->transform().position(), Vector3{}) << "no target: no flight";
  GameObject& point = engine.CreateObject("Point");
  point.transform().localPosition = {0, 0, 1};
  GunFire::bulletTarget = &point;
  // The target is 1 unit away: 0.4 after this frame, 0.8 after the next, and the third move is cut
  // to the last 0.2. The time scale is still 0.0001, so a step scaled by game time would hardly
  // show.
  engine.Step();
  EXPECT_NEAR(bullet->transform().position().z, 0.4f, 1e-5);
  engine.RunFrames(2);
  EXPECT_NEAR(bullet->transform().position().z, 1.0f, 1e-5) << "it stops on the target";
}

TEST_F(GunFireTest, AHitOnAnEnemyKillsItRestoresTimeAndEndsTheShotThreeSecondsLater) {
  engine.Step();
  Collider& enemyBody = Target("Flesh");
  EnemyDamage& enemy = enemyBody.gameObject().AddComponent<EnemyDamage>();
  // Raised so that a single hit has to deal at least 900 to kill.
  enemy.hitPoints = 900;
  fire->OnTriggerEnter(enemyBody);
  EXPECT_TRUE(enemy.isDead());
  EXPECT_EQ(engine.prefs().GetInt("EnemyKilled"), 1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1) << "the kill ends the slow motion";
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(Clips(), (std::vector<std::string>{"shot", "impact"}));

  fire->OnTriggerEnter(enemyBody);
  EXPECT_EQ(Clips().size(), 2u) << "later contacts are ignored";
  // A Ref turns false once its object is destroyed, while the raw bullet pointer would be left
  // dangling.
  const Ref<GameObject> shot = bullet;
  // 2.9 s and then 3.1 s lie on either side of the 3 s wait, which passes at normal speed because
  // the kill restored the time scale.
  engine.RunSeconds(2.9);
  EXPECT_TRUE(shot);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(shot) << "the bullet is gone";
  EXPECT_EQ(mainCamera.cullingMask, 0xFFFFFFFFu);
}

TEST_F(GunFireTest, ALimbHitGoesThroughTheBodyPartAndOtherTagsAreIgnored) {
  engine.Step();
  Collider& wall = Target("Metal");
  // A contact with another tag must not use up the shot, or the hit on the arm below would be
  // ignored.
  fire->OnTriggerEnter(wall);
  EXPECT_FALSE(fire->once);
  EXPECT_TRUE(model->activeSelf());

  GameObject& body = engine.CreateObject("Enemy");
  EnemyDamage& enemy = body.AddComponent<EnemyDamage>();
  Collider& arm = Target("Flesh");
  BodyPart& part = arm.gameObject().AddComponent<BodyPart>();
  // The arm has no EnemyDamage and is not a child of the enemy, so this link is the way the damage
  // gets there.
  part.enemy = &enemy;
  fire->OnTriggerEnter(arm);
  EXPECT_TRUE(enemy.isDead());
  EXPECT_TRUE(fire->once);
}

TEST_F(GunFireTest, FleshWithNothingToDamageStillEndsTheShotButLeavesTheSlowMotion) {
  engine.Step();
  // This target has neither EnemyDamage nor BodyPart, so there is no kill to set the time scale
  // back.
  fire->OnTriggerEnter(Target("Flesh"));
  EXPECT_FALSE(model->activeSelf());
  engine.RunSeconds(3);  // game time runs at a ten-thousandth: the bullet's 3 s are far off
  EXPECT_TRUE(Ref<GameObject>(bullet));
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0001f);
}

}  // namespace
}  // namespace ms
