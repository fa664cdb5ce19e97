#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class UIAnimation;

namespace roulette {

class RLTItemListCell;
class UIRLTRatioCell;

// Picks an item's ratio from a row of numbered cells; OK reports the choice once hidden.
class RLTSelectRatioDialog : public engine::Behaviour {
 public:
  static constexpr int32_t BaseRatio = 1;

  engine::Ref<engine::GameObject> _cellRoot;
  engine::Ref<UIAnimation> _animation;

  void Open(RLTItemListCell* cell, std::function<void(int32_t)> onOK,
            std::function<void()> onCancel = {});
  void OnclickRatioBtn(UIRLTRatioCell* cell);
  void OnClickOK();
  void OnClickCancel();

  std::vector<UIRLTRatioCell*> RatioCells() const;
  UIRLTRatioCell* CurrentCell() const { return _currentCell.Get(); }

 private:
  void Hide();

  std::function<void(int32_t)> _onOK;
  std::function<void()> _onCancel;
  engine::Ref<UIRLTRatioCell> _currentCell;
  bool _isOK = false;
  bool _closing = false;
  std::vector<engine::Connection> _connections;
};

}  // namespace roulette
