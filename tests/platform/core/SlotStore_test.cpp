/*
 * Checks a store that keeps one value per type, creates it on first access and destroys it along
 * with the store.
 */
#include "platform/core/SlotStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ms {
namespace {

struct Counter {
  int value = 0;
};
struct Named {
  std::string name = "unset";
  // Dies with the last copy of this struct, so a weak pointer to it reveals when the slot is
  // destroyed.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST(SlotStore, HoldsOneValueOfEachTypeMadeOnFirstUseAndDroppedWithTheStore) {
  // Declared outside the block so it can still be asked after the store is gone.
  std::weak_ptr<int> named;
  {
    SlotStore store;
    EXPECT_EQ(store.Get<Counter>().value, 0) << "a slot starts default-made";
    store.Get<Counter>().value = 3;
    store.Get<Named>().name = "kit";
    named = store.Get<Named>().alive;
    EXPECT_EQ(&store.Get<Counter>(), &store.Get<Counter>()) << "every call reaches the same value";
    EXPECT_EQ(store.Get<Counter>().value, 3);
    EXPECT_EQ(store.Get<Named>().name, "kit") << "each type has its own slot";

    SlotStore other;
    EXPECT_EQ(other.Get<Counter>().value, 0) << "two stores never share a slot";
    EXPECT_FALSE(named.expired());
  }
  EXPECT_TRUE(named.expired()) << "the values go with their store";
}

}  // namespace
}  // namespace ms
