#include "app/autoplay/StateHash.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <typeinfo>
#include <utility>
#include <vector>

#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// FNV-1a, 64 bits, over bytes for text and over words for numbers: the same on every platform.
class Fnv {
 public:
  void Bytes(std::string_view bytes) {
    for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001B3ull;
    hash_ = (hash_ ^ 0xFF) * 0x100000001B3ull;  // ends each field, so "ab","c" differs from "a","bc"
  }
  // A whole word at a time: a checkpoint hashes every live object, thousands in a mission.
  void Number(std::uint64_t n) {
    hash_ = (hash_ ^ n) * 0x100000001B3ull;
    hash_ ^= hash_ >> 29;
  }
  void Float(float f) { Number(std::bit_cast<std::uint32_t>(f)); }
  void Vector(Vector3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::string WithoutFolder(std::string text, const std::string& folder) {
  if (folder.empty()) return text;
  for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 1))
    text.replace(at, folder.size(), "$DATA");
  return text;
}

std::uint64_t StoreHash(Engine& engine, const std::string& dataDirectory) {
  auto entries = engine.prefs().Entries();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Fnv fnv;
  for (const auto& [key, value] : entries) {
    fnv.Bytes(key);
    fnv.Number(value.index());
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) fnv.Bytes(WithoutFolder(v, dataDirectory));
          else if constexpr (std::is_same_v<T, float>) fnv.Float(v);
          else fnv.Number(static_cast<std::uint32_t>(v));
        },
        value);
  }
  return fnv.value();
}

std::uint64_t SceneHash(Engine& engine) {
  Fnv fnv;
  fnv.Number(static_cast<std::uint64_t>(engine.loadedScene()));
  fnv.Float(engine.time().timeScale());
  return fnv.value();
}

// The live objects and, in the same pass, the enemies' hit points: a mission scene holds thousands
// of objects, and a checkpoint comes every 30 frames.
std::pair<std::uint64_t, std::uint64_t> ObjectsAndEnemiesHash(const Engine& engine) {
  Fnv objects;
  Fnv enemies;
  for (const GameObject* object : engine.objects()) {
    objects.Bytes(object->name());
    objects.Number(object->activeSelf());
    const Transform& t = object->transform();
    objects.Vector(t.localPosition);
    const Quaternion& rotation = t.localRotation;
    objects.Float(rotation.x);
    objects.Float(rotation.y);
    objects.Float(rotation.z);
    objects.Float(rotation.w);
    objects.Vector(t.localScale);
    for (const auto& component : object->components()) {
      // The class is final: its exact type is cheaper to test than a cast.
      const Component& held = *component;
      if (typeid(held) != typeid(EnemyDamage) || !held.alive()) continue;
      enemies.Bytes(object->name());
      enemies.Float(static_cast<const EnemyDamage&>(*component).hitPoints);
    }
  }
  return {objects.value(), enemies.value()};
}

std::uint64_t CatalogueHash(Engine& engine) {
  Fnv fnv;
  // The store writes the file on a thread of its own: read it once that write has settled, so
  // the fingerprint does not depend on how fast the disk was.
  if (const WeaponData* store = WeaponData::instance.get()) store->WaitForPendingWrite();
  fnv.Bytes(WeaponCatalogFile::PeekBytes(engine));
  return fnv.value();
}
}  // namespace

StateHash StateHash::Of(Engine& engine, const std::string& dataDirectory) {
  const auto [objects, enemies] = ObjectsAndEnemiesHash(engine);
  return {{StoreHash(engine, dataDirectory), SceneHash(engine), objects, enemies, CatalogueHash(engine)}};
}

std::string StateHash::Text() const {
  std::string text;
  for (std::size_t i = 0; i < kParts.size(); ++i) text += fmt::format("{}{}={:016x}", i ? " " : "", kParts[i], parts[i]);
  return text;
}

std::optional<StateHash> StateHash::Parse(std::string_view text) {
  StateHash hash;
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    if (i > 0) {
      if (!text.starts_with(' ')) return std::nullopt;
      text.remove_prefix(1);
    }
    if (!text.starts_with(kParts[i]) || text.substr(kParts[i].size(), 1) != "=") return std::nullopt;
    text.remove_prefix(kParts[i].size() + 1);
    if (text.size() < 16) return std::nullopt;
    const auto [at, error] = std::from_chars(text.data(), text.data() + 16, hash.parts[i], 16);
    if (error != std::errc{} || at != text.data() + 16) return std::nullopt;
    text.remove_prefix(16);
  }
  if (!text.empty()) return std::nullopt;
  return hash;
}

std::string StateHash::Differences(const StateHash& other) const {
  std::string names;
  for (std::size_t i = 0; i < kParts.size(); ++i)
    if (parts[i] != other.parts[i]) names += (names.empty() ? "" : ", ") + std::string(kParts[i]);
  return names;
}

std::string TextFingerprint(std::string_view text) {
  Fnv fnv;
  fnv.Bytes(text);
  return fmt::format("{:016x}", fnv.value());
}

}  // namespace ms
