#pragma once
#include <cstdint>

// The app's own seeded xorshift128 generator. Every client that seeds it alike draws the same
// numbers, so the algorithm, the seeding and the range mapping are fixed bit for bit; all state
// arithmetic wraps modulo 2^32.
class MyRandom {
 public:
  static constexpr uint32_t SeedMultiplier = 0xC2B2AE3D;

  // Seeded with the low 32 bits of the device's local time in 100 ns ticks since 0001-01-01.
  MyRandom();
  explicit MyRandom(uint32_t seed) { setSeed(seed); }

  void setSeed(uint32_t seed);
  uint32_t getNext();
  // One step mapped to a range: min + (|n| mod (max - 1)) with n the step read as signed. The
  // mapping is kept as every client computes it (max - 1, not max - min); its edge cases are
  // defined here: |INT32_MIN| stays INT32_MIN, a divisor of 0 leaves |n| unreduced, a divisor of
  // -1 gives 0, and every sum wraps modulo 2^32.
  int32_t Range(int32_t min, int32_t max);

  uint32_t x = 0, y = 0, z = 0, w = 0;
};
