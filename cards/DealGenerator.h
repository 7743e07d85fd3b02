// The deal generator: the one pseudo-random sequence every shuffle, seed and re-deal draws
// from. A deal is fully determined by its seed, so these rules must never change:
//   state = state * 214013 + 2531011 (mod 2^32), value = (state >> 16) & 0x7FFF.
// Nothing but dealing may draw from it; other randomness needs its own generator.
#pragma once

#include <cstdint>

class DealGenerator {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  // The next value, 0 to 32767.
  std::uint32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFFu;
  }
  std::uint32_t State() const { return state_; }

 private:
  std::uint32_t state_ = 1;  // An unseeded generator starts from state 1.
};

extern DealGenerator gDealGenerator;
