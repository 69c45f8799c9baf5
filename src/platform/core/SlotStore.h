#pragma once
// State that layers above the platform keep per engine, one value of each type: made on first use,
// dropped with the engine, so two engines never share it and a new engine starts without it. The
// platform stores the values without knowing their types (the shooter kit's hook slots live here).

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace ms {

class SlotStore {
 public:
  // This store's T, default-made the first time it is asked for.
  template <class T>
  T& Get() {
    std::unique_ptr<Slot>& slot = slots_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*slot).value;
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots_;
};

}  // namespace ms
