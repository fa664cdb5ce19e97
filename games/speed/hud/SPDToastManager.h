#pragma once
#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/speed/data/SPDGameData.h"

namespace speed {

// Announces, once per game and device, who first reached a milestone of played cards, and
// every clear, in three toast slots taken in turn.
class SPDToastManager : public SingletonMonoBehaviour<SPDToastManager> {
 public:
  static constexpr std::array<engine::Vec2, 3> _posTbl{{{0, -100}, {0, 0}, {0, 100}}};
  static constexpr std::array<int32_t, 6> Milestones1{1, 5, 10, 13, 16, 21};
  static constexpr std::array<int32_t, 2> Milestones2{16, 21};

  // D the record after a play, B the one before it; nothing without B.
  void CheckAndPlay(const SPDGameData& d, const SPDGameData* b);
  // The player of D's play has just played its N-th card, first of everyone still playing,
  // with C players cleared; advances the slot when true.
  bool IsValid(int32_t n, int32_t c, const SPDGameData& d, const SPDGameData& b);
  int32_t IndexCount() const { return _indexCount; }

 private:
  void Play(const SPDGameData& d, const std::string& text);

  int32_t _indexCount = 0;
  std::array<bool, 6> toastOnceFlg_1{};
  std::array<bool, 2> toastOnceFlg_2{};
  std::array<bool, 1> toastOnceFlg_3{};
};

}  // namespace speed
