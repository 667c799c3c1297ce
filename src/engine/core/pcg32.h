#pragma once
// PCG32 (permuted congruential generator, XSH RR variant): small, fast and the same on every
// platform, unlike the standard library's distributions.
#include <cstdint>

namespace engine {

class Pcg32 {
 public:
  explicit Pcg32(uint64_t seed = 0, uint64_t stream = 0xda3e39cb94b95bdbULL) { Seed(seed, stream); }

  void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

  // Uniform in [0, bound); 0 when bound is 0. Rejects the few values that would bias it.
  uint32_t NextBelow(uint32_t bound) {
    if (bound == 0) return 0;
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
      const uint32_t r = Next();
      if (r >= threshold) return r % bound;
    }
  }

  // Uniform in [0, 1], both ends included.
  double NextUnitInclusive() { return Next() * (1.0 / 4294967295.0); }

  friend bool operator==(const Pcg32&, const Pcg32&) = default;

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};

}  // namespace engine
