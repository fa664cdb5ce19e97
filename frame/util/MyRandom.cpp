/*
 * Holds four state words that setSeed fills in a chain and getNext shifts along by one for each
 * draw; Range spends exactly one draw. The words are the whole state, so repeating a sequence
 * takes the same seed and the same order of calls.
 */
#include "frame/util/MyRandom.h"

#include <chrono>

#include "frame/time/DeviceClock.h"

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochTicks = 621355968000000000LL;

int32_t Wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
}  // namespace

MyRandom::MyRandom() {
  auto now = DeviceClock::UtcNow();
  std::tm local = DeviceClock::ToLocal(now);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  int64_t ticks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() + kEpochTicks +
                  static_cast<int64_t>(local.tm_gmtoff) * 10000000;
  setSeed(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

// Seed 0 gives x = 0 but y = 1, so the state cannot start as all zeros, which xorshift would never
// leave.
void MyRandom::setSeed(uint32_t seed) {
  x = seed;
  y = x * SeedMultiplier + 1;
  z = y * SeedMultiplier + 1;
  w = z * SeedMultiplier + 1;
}

uint32_t MyRandom::getNext() {
  uint32_t t = x ^ (x << 11);
  t = t ^ (t >> 8);
  uint32_t next = w ^ (w >> 19) ^ t;
  x = y;
  y = z;
  z = w;
  w = next;
  return next;
}

// A draw of -9 in Range(5, 8) gives a = 9, m = 7, r = 2 and the result 7.
int32_t MyRandom::Range(int32_t min, int32_t max) {
  const int32_t n = static_cast<int32_t>(getNext());
  const int32_t a = n == INT32_MIN ? INT32_MIN : (n < 0 ? -n : n);
  const int32_t m = Wrap(static_cast<int64_t>(max) - 1);
  int32_t r;
  if (m == 0)
    r = a;
  else if (m == -1)
    r = 0;  // INT32_MIN % -1 is undefined in C++; every remainder by -1 is 0
  else
    r = a % m;
  return Wrap(static_cast<int64_t>(min) + r);
}
