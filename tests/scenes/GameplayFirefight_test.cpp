// A whole firefight of mission 59 in the real gameplay scene, recorded frame by frame and compared
// with the recording kept beside this file: the same enemies turn, see and shoot on the same
// frames, the same bullets land and the same rolls come out of the seeded stream. Any change to
// the engine's transforms, ray casts, triggers or scene building that alters what happens shows
// here as the first frame that differs.
//
// To record again after a deliberate change of behaviour, run the test with
// MISSIONSHOOTER_RECORD_FIREFIGHT=1 and review the difference before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "kits/Weapon.h"
#include "mission/GameplayControl.h"
#include "platform/store/AtomicFile.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr int kMission = 59;
constexpr int kFrames = 1700;

fs::path RecordingFile() { return fs::path(__FILE__).parent_path() / "firefight_mission59.trace"; }

std::string Bits(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(value));
  return text;
}

// FNV-1a over the exact bits of every value fed in.
class Digest {
 public:
  void Add(float value) {
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(value), i = 0; i < 4; ++i, bits >>= 8)
      hash_ = (hash_ ^ (bits & 0xFFu)) * 0x100000001B3ull;
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Quaternion q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }
  std::string Hex() const {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Walks the player into the rings of mission 59 while turning, with automatic fire on, and writes
// one line per frame: the player's hit points and ammunition, the kills, each enemy whose hit
// points changed, and a digest of where every enemy and the player stand and face.
std::string RecordFirefight() {
  GameSession session(SessionOptions{});
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, kMission);
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session.StartScene(3);
  engine.RunSeconds(5);  // past the camera wait: the mission in full play

  FPSPlayer* player = engine.FindObjectOfType<FPSPlayer>();
  if (!player || !GameplayControl::instance) return "no player or mission controller";
  player->hitPoints = 1e6f;  // tough enough to see the whole fight through to the last enemy
  std::vector<EnemyDamage*> found;
  GameplayControl::instance->levelSpawn[kMission - 1]->GetComponentsInChildren(found, true);
  for (EnemyDamage* enemy : found) enemy->hitPoints = std::min(enemy->hitPoints, 250.0f);  // two hits each
  std::vector<Ref<EnemyDamage>> enemies(found.begin(), found.end());
  std::vector<float> lastHitPoints(found.size(), -1);

  std::ostringstream trace;
  trace << "enemies " << enemies.size() << "\n";
  for (int frame = 0; frame < kFrames; ++frame) {
    // Four seconds straight into the rings, then turning on the spot to sweep them.
    TouchAxes::SetAxis(engine, "Vertical", frame < 120 ? 1.0f : 0.0f);
    TouchAxes::SetAxis(engine, "Mouse X", frame < 120 ? 0.0f : 0.35f);
    engine.Step();

    trace << frame << " hp " << Bits(player->hitPoints);
    if (const Weapon* weapon = engine.FindObjectOfType<Weapon>()) trace << " ammo " << weapon->bulletsLeft;
    trace << " kills " << engine.prefs().GetInt(prefkeys::EnemyKilled) << " scale " << Bits(engine.time().timeScale());
    Digest where;
    where.Add(player->transform().position());
    where.Add(player->transform().rotation());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      const EnemyDamage* enemy = enemies[i].get();
      const float hitPoints = enemy ? enemy->hitPoints : -2;
      if (hitPoints != lastHitPoints[i]) trace << " e" << i << "=" << Bits(hitPoints);
      lastHitPoints[i] = hitPoints;
      if (enemy) where.Add(enemy->transform().rotation());
    }
    trace << " at " << where.Hex() << "\n";
  }
  return trace.str();
}

TEST(GameplayFirefightTest, PlaysFrameForFrameAsRecorded) {
  const std::string played = RecordFirefight();
  if (std::getenv("MISSIONSHOOTER_RECORD_FIREFIGHT")) {
    WriteFileAtomically(RecordingFile(), played);
    GTEST_SKIP() << "recorded " << RecordingFile();
  }
  const std::string recorded = testing_support::ReadBytes(RecordingFile());
  ASSERT_FALSE(recorded.empty()) << "no recording at " << RecordingFile();
  std::istringstream want(recorded), got(played);
  std::string wanted, line;
  for (int n = 1; std::getline(want, wanted); ++n) {
    ASSERT_TRUE(std::getline(got, line)) << "the fight ended early, before line " << n;
    ASSERT_EQ(line, wanted) << "first difference at line " << n;
  }
  EXPECT_FALSE(std::getline(got, line)) << "the fight went on past the recording";
}

}  // namespace
}  // namespace ms
