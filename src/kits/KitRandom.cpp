/*
 * Draws the kit's random numbers from a stream held in the engine's slots, so each draw moves on
 * the sequence that all callers on that engine share.
 */
#include "kits/KitRandom.h"

#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"

namespace ms {

namespace {
struct KitStream {
  // Kept so seed() can report it; SetSeed must change it together with the stream.
  std::uint64_t seed = KitRandom::kDefaultSeed;
  RandomStream stream{KitRandom::kDefaultSeed};
};

KitStream& Of(Engine& engine) { return engine.slots().Get<KitStream>(); }
}  // namespace

void KitRandom::SetSeed(Engine& engine, std::uint64_t seed) {
  Of(engine).seed = seed;
  Of(engine).stream.Reseed(seed);
}

std::uint64_t KitRandom::seed(Engine& engine) { return Of(engine).seed; }

float KitRandom::Value(Engine& engine) { return Of(engine).stream.Value(); }

float KitRandom::Range(Engine& engine, float min, float max) { return Of(engine).stream.Range(min, max); }

}  // namespace ms
