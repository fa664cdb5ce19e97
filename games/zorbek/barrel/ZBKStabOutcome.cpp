/*
 * Works out what a stab leads to. One function spreads approach vibrations over the holes from a
 * seed, with the same result for the same seed; the other draws an outcome from a general
 * generator, so its result has to travel in the record.
 */
#include "games/zorbek/barrel/ZBKStabOutcome.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "frame/util/MyRandom.h"

namespace zorbek {

// The order of the draws, all counts and then all keys, is part of the result: changing it gives
// other vibrations for the same seed.
std::vector<int32_t> ZBKStabOutcome::BuildSwordVibrations(int32_t numberOfHoles,
                                                          uint32_t vibrationSeed) {
  const auto n = static_cast<size_t>(std::max(numberOfHoles, 0));
  MyRandom random(vibrationSeed);
  std::vector<int32_t> counts(n, 0);
  // Every fourth entry gets a count, so 10 holes give three: entries 0, 4 and 8. The sort below
  // then scatters them.
  for (size_t i = 0; i < n; i += 4) counts[i] = random.Range(1, 4);
  std::vector<int32_t> keys(n);
  for (auto& key : keys) key = random.Range(0, numberOfHoles);
  std::vector<size_t> index(n);
  std::iota(index.begin(), index.end(), 0);
  // Keys can repeat, and a stable sort keeps equal ones in index order, so ties cannot fall
  // differently between devices.
  std::stable_sort(index.begin(), index.end(),
                   [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<int32_t> out;
  out.reserve(n);
  for (size_t i : index) out.push_back(counts[i]);
  return out;
}

ZBKGamePopUpData ZBKStabOutcome::CreateGamePopupDataRandom(int32_t userID, bool popup, Type type,
                                                           int32_t probOfEffectIfFake,
                                                           std::mt19937& random) {
  // Both ends included, as the effects' ranges are written.
  auto between = [&random](float lo, float hi) {
    // The distribution leaves out its upper bound, so the bound is moved one float step up to make
    // hi itself possible.
    const float top = std::nextafter(hi, std::numeric_limits<float>::infinity());
    return static_cast<double>(std::uniform_real_distribution<float>(lo, top)(random));
  };
  ZBKGamePopUpData data = ZBKGamePopUpData::New();
  data.user_id = userID;
  if (!popup) {
    if (type == Type::None) {
      const int r = std::uniform_int_distribution<int>(1, 100)(random);
      // With a chance of 30, draws 1 to 30 show one of the nine fake effects and 31 to 100 only
      // wait.
      type = r > probOfEffectIfFake ? Type::Wait
                                    : FakeTypeTable[std::uniform_int_distribution<size_t>(
                                          0, FakeTypeTable.size() - 1)(random)];
    }
    data.type = type;
    data.isPopUp = false;
    return data;
  }
  data.isPopUp = true;
  if (type == Type::None)
    type = static_cast<Type>(std::uniform_int_distribution<int>(0, 10)(random));
  data.type = type;
  // This force is the second push, given after the rocket stage has already lifted the figure, so
  // it is weaker upwards and wider sideways than the plain pop's.
  if (IsFirework(type)) {
    data.force.x = between(-5, 5);
    data.force.y = 5;
    data.force.z = between(-5, 5);
    data.torque.x = between(50, 150);
    data.torque.y = between(50, 150);
    data.torque.z = between(50, 150);
  } else {
    data.force.x = between(-0.5f, 0.5f);
    data.force.y = 10;
    data.force.z = between(-0.5f, 0.5f);
  }
  return data;
}

}  // namespace zorbek
