#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/memory_game/views/MGPlayerOrderIcon.h"

namespace memorygame {

// The turn order shown before play: one icon per player in order, on one layout for up to four
// players and another for five or more.
class MGPlayerOrder : public engine::Behaviour {
 public:
  static constexpr const char* OrderIconTemplate = "MGPlayerOrderIcon";
  static constexpr int FourOrLess = 4;

  engine::Ref<engine::GameObject> _fourOrLessRoot;
  engine::Ref<engine::GameObject> _fiveOrMoreRoot;

  void Init(const std::vector<int32_t>& userIDs);
  const std::vector<engine::Ref<MGPlayerOrderIcon>>& Icons() const { return _icons; }
  engine::GameObject* ActiveRoot() const { return _activeRoot.Get(); }

 private:
  std::vector<engine::Ref<MGPlayerOrderIcon>> _icons;
  engine::Ref<engine::GameObject> _activeRoot;
};

}  // namespace memorygame
