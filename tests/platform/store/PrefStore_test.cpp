/*
 * Checks the store in memory, alone and in front of a persistence that records what it is handed.
 * The bare store serves for typed reads, deletions and watches on a key; the recording one shows
 * which frames turn into batches and what those carry. Replaying the batches onto a plain map must
 * give the same content as the store, which ties the two sides together. Writes gather until a
 * commit or the store's destruction hands them on.
 */
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>

namespace ms {
namespace {

using Entries = std::vector<std::pair<std::string, PrefValue>>;

// Serves fixed values at open and keeps every batch it is handed.
class RecordingPersistence final : public PrefPersistence {
 public:
  // Kept outside the persistence because the store owns and destroys that one, while a test still
  // wants to read the batches afterwards. Declare it before the store, whose destructor may add to
  // it.
  struct Record {
    std::vector<PrefBatch> batches;
    int flushes = 0;
  };
  RecordingPersistence(Record& record, Entries stored) : record_(record), stored_(std::move(stored)) {}
  Entries LoadAll() override { return stored_; }
  void Commit(PrefBatch batch) override { record_.batches.push_back(std::move(batch)); }
  // Counts the call and claims success, so the store never sees a failed flush here.
  bool Flush() override {
    ++record_.flushes;
    return true;
  }

 private:
  Record& record_;
  Entries stored_;
};

// What a persistence holds after applying `batch` as the contract says: erase first, then the changes.
void Apply(std::map<std::string, PrefValue>& stored, const PrefBatch& batch) {
  if (batch.eraseAllFirst) stored.clear();
  for (const auto& [key, value] : batch.changes) {
    // A change without a value is a deletion. Erasing a key the map does not hold does nothing, so
    // a key set and deleted within one frame replays without harm.
    if (value) stored.insert_or_assign(key, *value);
    else stored.erase(key);
  }
}

TEST(PrefStoreTest, GetReturnsTheValueOnlyForItsOwnType) {
  PrefStore store;
  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "text");
  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    std::string asString;
  };
  // Each key is read through all three getters. The fallbacks -1, -1.5f and "none" differ from the
  // stored values, so a fallback cannot pass for a hit: "i" gives 5 as an int, but -1.5f and
  // "none" otherwise.
  for (const Case& c : {Case{"i", 5, -1.5f, "none"}, Case{"f", -1, 2.5f, "none"}, Case{"s", -1, -1.5f, "text"},
                        Case{"missing", -1, -1.5f, "none"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "none"), c.asString);
  }
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
}

TEST(PrefStoreTest, SettingAnotherTypeReplacesTheValue) {
  PrefStore store;
  store.SetInt("k", 1);
  store.SetString("k", "now text");
  // The key holds one value of one type, so the int is gone and the fallback comes back, with no
  // conversion from the text.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "now text");
  store.SetFloat("k", 0.5f);
  EXPECT_EQ(store.GetString("k", "gone"), "gone");
  EXPECT_EQ(store.GetFloat("k"), 0.5f);
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PrefStoreTest, DeleteKeyAndDeleteAll) {
  PrefStore store;
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteKey("a");
  // Deleting a key that was never set is allowed and changes nothing.
  store.DeleteKey("never set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", 7), 7);
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.Entries().empty());
  // An erase of everything does not block its keys: the same name can be set again without a
  // commit in between.
  store.SetInt("a", 2);
  EXPECT_EQ(store.GetInt("a"), 2);
}

TEST(PrefStoreTest, OnlyChangedValuesBecomeWrites) {
  RecordingPersistence::Record record;
  PrefStore store(std::make_unique<RecordingPersistence>(
      record, Entries{{"i", 5}, {"f", 0.0f}, {"s", std::string("a")}}));
  ASSERT_EQ(store.GetInt("i"), 5) << "values come from the persistence";

  // These writes repeat what the persistence served at opening, and the deletion names a key that
  // is not there, so the frame has nothing to hand on.
  store.SetInt("i", 5);
  store.SetFloat("f", 0.0f);
  store.SetString("s", "a");
  store.DeleteKey("missing");
  EXPECT_FALSE(store.hasPendingWrites());
  store.CommitFrame();
  EXPECT_TRUE(record.batches.empty()) << "a frame without changes costs no transaction";

  // A comparison with == would drop this write, as 0.0f == -0.0f holds. The check further down
  // compares the bits for the same reason.
  store.SetFloat("f", -0.0f);  // equal as numbers, different stored bits
  EXPECT_TRUE(store.hasPendingWrites());
  store.CommitFrame();
  store.SetFloat("i", 5.0f);  // the same number as another type
  EXPECT_TRUE(store.hasPendingWrites());
  store.CommitFrame();
  ASSERT_EQ(record.batches.size(), 2u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*record.batches[0].changes.at(0).second)),
            std::bit_cast<std::uint32_t>(-0.0f));
  EXPECT_EQ(record.batches[1].changes.at(0).first, "i");
}

// Each write, in order, and whether the watch of "gold" hears of it and its stamp moves.
TEST(PrefStoreTest, AWatchHearsEveryChangeOfItsKeyAndTheStampMovesWithIt) {
  PrefStore store;
  int heard = 0;
  int seenInside = -1;
  // The callback reads the key from the store itself, which shows whether it runs before or after
  // the new value is in place.
  PrefStore::Watch watch = store.WatchKey("gold", [&] {
    ++heard;
    seenInside = store.GetInt("gold", -1);
  });
  // The cases run in this order on one store, and each starts from what the last one left, so they
  // cannot be reordered freely. A goldAfter of -1 is the fallback of GetInt: the key is gone or,
  // after the float 7.0f, holds another type.
  const struct {
    const char* what;
    std::function<void()> write;
    bool changes;
    int goldAfter;
  } cases[] = {
      {"a first value", [&] { store.SetInt("gold", 5); }, true, 5},
      {"the same value again", [&] { store.SetInt("gold", 5); }, false, 5},
      {"another key", [&] { store.SetInt("cash", 5); }, false, 5},
      {"a new value", [&] { store.SetInt("gold", 7); }, true, 7},
      {"another type", [&] { store.SetFloat("gold", 7.0f); }, true, -1},
      {"its deletion", [&] { store.DeleteKey("gold"); }, true, -1},
      {"deleting it again", [&] { store.DeleteKey("gold"); }, false, -1},
      {"set again", [&] { store.SetInt("gold", 1); }, true, 1},
      {"the erase of every key", [&] { store.DeleteAll(); }, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = heard;
    const std::uint64_t stamp = store.ChangeStamp("gold");
    c.write();
    EXPECT_EQ(heard - before, c.changes ? 1 : 0);
    EXPECT_EQ(store.ChangeStamp("gold") != stamp, c.changes);
    if (c.changes) {
      EXPECT_EQ(seenInside, c.goldAfter) << "the watch runs once the new value is in";
    }
  }
  // The handle is the subscription: moving it carries the watch along, and assigning an empty one
  // over it ends the watch.
  PrefStore::Watch moved = std::move(watch);
  store.SetInt("gold", 2);
  EXPECT_EQ(seenInside, 2) << "a moved watch goes on";
  moved = PrefStore::Watch();
  store.SetInt("gold", 3);
  EXPECT_EQ(seenInside, 2) << "a dropped watch hears nothing more";
}

TEST(PrefStoreTest, AWatchMayDropItselfOrAnotherWhileItRuns) {
  PrefStore store;
  int first = 0, second = 0;
  // Declared ahead of `a`, whose callback assigns to it, and after the store, so both handles are
  // destroyed before the store is.
  PrefStore::Watch b;
  PrefStore::Watch a = store.WatchKey("gold", [&] {
    ++first;
    // Drops the second watch while the store is still announcing the first change. That watch must
    // then be passed over in this same round, not just in later ones.
    b = PrefStore::Watch();
  });
  b = store.WatchKey("gold", [&] { ++second; });
  store.SetInt("gold", 1);
  store.SetInt("gold", 2);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0) << "dropped by the first before its turn";
}

TEST(PrefStoreTest, FrameBatchesReplayToWhatTheStoreHolds) {
  RecordingPersistence::Record record;
  PrefStore store(std::make_unique<RecordingPersistence>(record, Entries{{"old", 1}, {"kept", 2}}));
  // Starts with the values the persistence serves, since batches carry changes and not whole
  // states.
  std::map<std::string, PrefValue> persisted{{"old", 1}, {"kept", 2}};
  const auto endFrame = [&] {
    const std::size_t before = record.batches.size();
    store.CommitFrame();
    EXPECT_FALSE(store.hasPendingWrites());
    for (std::size_t i = before; i < record.batches.size(); ++i) Apply(persisted, record.batches[i]);
    // The map yields its pairs sorted by key, so this also holds Entries() to that order.
    EXPECT_EQ(Entries(persisted.begin(), persisted.end()), store.Entries());
  };

  // After this frame `a` is 2, `b` has left no trace, `old` is gone and `kept` is still 2.
  store.SetInt("a", 1);
  store.SetInt("a", 2);
  store.SetString("b", "temporary");
  store.DeleteKey("b");
  store.DeleteKey("old");
  endFrame();

  // Nothing here names `kept`; only the erase flag of the batch can tell the persistence to drop
  // it.
  store.DeleteAll();
  store.SetInt("a", 3);
  store.SetFloat("c", 1.25f);
  endFrame();
  ASSERT_FALSE(record.batches.empty());
  EXPECT_TRUE(record.batches.back().eraseAllFirst);
  EXPECT_FALSE(store.HasKey("kept"));

  // A replay erases before it applies changes, so the pending write of `kept` has to be discarded
  // by the DeleteAll, or it would come back after the erase.
  store.SetInt("kept", 4);
  store.DeleteAll();
  endFrame();
  EXPECT_TRUE(persisted.empty()) << "a DeleteAll after a Set in the same frame wins";
}

// A deleted key waits in the store until the commit hands the deletion on; written again in the
// same frame, even with its old value, it is a write again.
TEST(PrefStoreTest, AKeyDeletedAndSetAgainInOneFrameIsWritten) {
  RecordingPersistence::Record record;
  PrefStore store(std::make_unique<RecordingPersistence>(record, Entries{{"k", 2}, {"s", std::string("x")}}));
  store.DeleteKey("k");
  store.SetInt("k", 2);
  store.DeleteKey("s");
  // A deletion that waits for its commit is already invisible to readers: `s` does not show.
  EXPECT_EQ(store.Entries(), (Entries{{"k", 2}}));
  store.CommitFrame();
  ASSERT_EQ(record.batches.size(), 1u);
  std::map<std::string, PrefValue> persisted{{"k", 2}, {"s", std::string("x")}};
  Apply(persisted, record.batches[0]);
  EXPECT_EQ(Entries(persisted.begin(), persisted.end()), (Entries{{"k", 2}}));
  // "x" is the value `s` had before its deletion; were it still remembered, this write would be
  // taken for no change.
  store.SetString("s", "x");
  EXPECT_TRUE(store.hasPendingWrites()) << "the deleted key is gone for good after the commit";
}

TEST(PrefStoreTest, DestructionCommitsAndFlushesPendingWrites) {
  RecordingPersistence::Record record;
  {
    PrefStore store(std::make_unique<RecordingPersistence>(record, Entries{}));
    store.SetInt("gold", 750);
  }
  // Nobody called CommitFrame or Flush, so the one batch and the one flush come from the end of
  // the block above.
  ASSERT_EQ(record.batches.size(), 1u);
  EXPECT_EQ(record.batches[0].changes.at(0).first, "gold");
  EXPECT_EQ(record.flushes, 1);
}

}  // namespace
}  // namespace ms
