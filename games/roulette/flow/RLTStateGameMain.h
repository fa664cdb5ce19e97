/*
 * Declares the state that hosts the wheel's board, main view and result dialog, together with the
 * handlers for a local start, a relayed start and the draw.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/roulette/data/Constants.h"

namespace roulette {

class RLTRouletteBoard;
class RLTRouletteItem;
class UIRLTMain;
class UIRLTResultDialog;

// The wheel: the owner spins, every client replays the owner's drawn angle and shows the same
// result.
class RLTStateGameMain : public StateBase {
 public:
  // May stay empty; the board then goes under the first UI root.
  engine::Ref<engine::GameObject> _wheelRoot;

  RLTRouletteBoard* Board() const { return _board.Get(); }
  UIRLTMain* MainView() const { return _mainView.Get(); }
  UIRLTResultDialog* ResultDialog() const { return _resultDialog.Get(); }

  void OnSettings();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStart(int32_t resultId, int32_t endAngle);
  void OnDraw(RLTRouletteItem* result, std::function<void()> next);
  void OnRouletteStart(const std::string& message);

  engine::Ref<RLTRouletteBoard> _board;
  engine::Ref<UIRLTMain> _mainView;
  engine::Ref<UIRLTResultDialog> _resultDialog;
  // Filled in OnEnable and emptied in OnDisable, so entering again does not subscribe twice.
  std::vector<engine::Connection> _connections;
};

}  // namespace roulette
