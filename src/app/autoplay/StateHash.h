#pragma once
// A fingerprint of the game's state, part by part, so that a replay can say not only that it
// went another way but where: the store, the scene, the live objects (names, active flags,
// transforms), the enemies' hit points and the weapon catalogue on disk.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class Engine;

struct StateHash {
  static constexpr std::array<std::string_view, 5> kParts{"store", "scene", "objects", "enemies", "catalogue"};
  std::array<std::uint64_t, kParts.size()> parts{};

  // `dataDirectory` stands for itself wherever the store names it, so that two runs in two
  // folders hash alike.
  static StateHash Of(Engine& engine, const std::string& dataDirectory);
  // "store=0123456789abcdef scene=..." in the order of kParts.
  std::string Text() const;
  // Reads Text()'s form back; nullopt when it is not that form.
  static std::optional<StateHash> Parse(std::string_view text);
  // The names of the parts that differ, joined by ", ".
  std::string Differences(const StateHash& other) const;

  friend bool operator==(const StateHash&, const StateHash&) = default;
};

// The same fingerprint of a text on every platform, as 16 hexadecimal digits.
std::string TextFingerprint(std::string_view text);

}  // namespace ms
