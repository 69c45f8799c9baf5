#pragma once
// The rate of fire of a gun, on the game clock: after a shot the next one is due a fixed interval
// later.

namespace ms {

class ShotTimer {
 public:
  bool Ready(double now) const {
    // Frame deltas summed in floating point fall a hair short of a whole interval; without the
    // slack a gun meant to fire every third frame would fire every fourth.
    return now + kSlack >= due_;
  }
  void Fired(double now, double interval) { due_ = now + interval; }

 private:
  static constexpr double kSlack = 1e-6;
  double due_ = 0;
};

}  // namespace ms
