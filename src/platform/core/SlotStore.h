#pragma once
// State that layers above the platform keep per engine: one value of each type (the shooter kit's
// hook slots), and one value of each static field declared PerEngine (PerEngine.h). Made on first
// use, dropped with the engine, so two engines never share it and a new engine starts without it.
// The platform stores the values without knowing their types.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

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

  // The value of the PerEngine field numbered `index`, made from `initial` the first time.
  template <class T>
  T& Field(std::size_t index, const T& initial) {
    if (index >= fields_.size()) fields_.resize(index + 1);
    std::unique_ptr<Slot>& slot = fields_[index];
    if (!slot) slot = std::make_unique<Holder<T>>(initial);
    return static_cast<Holder<T>&>(*slot).value;
  }
  // A number for a new PerEngine field, given once at its construction.
  static std::size_t NewFieldIndex();

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    Holder() = default;
    explicit Holder(const T& initial) : value(initial) {}
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots_;
  std::vector<std::unique_ptr<Slot>> fields_;  // by field number
};

}  // namespace ms
