/*
 * Declares the ratio picker, which Open must set up and show before cell clicks and callbacks have
 * any effect.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/roulette/views/RLTDialogBase.h"

namespace roulette {

class RLTItemListCell;
class UIRLTRatioCell;

// Picks an item's ratio from a row of numbered cells; OK reports the choice once hidden.
class RLTSelectRatioDialog : public RLTDialogBase {
 public:
  static constexpr int32_t BaseRatio = 1;

  engine::Ref<engine::GameObject> _cellRoot;

  // A null cell selects BaseRatio; closing without OK calls onCancel if one was given.
  void Open(RLTItemListCell* cell, std::function<void(int32_t)> onOK,
            std::function<void()> onCancel = {});
  void OnclickRatioBtn(UIRLTRatioCell* cell);
  void OnClickCancel() { Close(); }

  // Child order under _cellRoot decides which ratio each cell gets.
  std::vector<UIRLTRatioCell*> RatioCells() const;
  UIRLTRatioCell* CurrentCell() const { return _currentCell.Get(); }

 protected:
  void OnHidden(bool confirmed) override;

 private:
  std::function<void(int32_t)> _onOK;
  std::function<void()> _onCancel;
  // Empty until a cell matches or is clicked.
  engine::Ref<UIRLTRatioCell> _currentCell;
  std::vector<engine::Connection> _connections;
};

}  // namespace roulette
