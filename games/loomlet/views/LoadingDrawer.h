#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/loomlet/data/Constants.h"
#include "games/loomlet/data/LMRecords.h"

class PlayerIcon;

namespace loomlet {

// One cell of the turn-order screen.
class DrawerCell : public engine::Behaviour {
 public:
  engine::Ref<PlayerIcon> _icon;
  engine::Ref<engine::ui::Text> _firstCharacter;
  engine::Ref<engine::GameObject> _startCell, _blankCell, _userCell, _otherCell, _arrow;
  engine::Ref<engine::ui::Text> _orderText;

  Constants::DrawerCellType Type = Constants::DrawerCellType::None;
  std::string Letter;
  int32_t UserID = 0;

  void Init(Constants::DrawerCellType type, const std::string& letter, int32_t userID, int number);
  void SetUserIcon(int32_t userID);
  std::string OrderText() const { return _orderText ? _orderText->text() : std::string(); }
};

// Who draws when, before the first turn: a start cell, then 24 cells, blank past the game's
// turns.
class LoadingDrawer : public engine::Behaviour {
 public:
  static constexpr int MAX_CELL = 24;
  static constexpr const char* TemplateName = "LMLoadingDrawer";
  static constexpr const char* CellTemplate = "LMLoadingDrawerCell";

  engine::Ref<engine::GameObject> _cellRoot;
  engine::Ref<engine::GameObject> _loadingBar;  // the bar object (a filled image)

  void Init(const StartGameData& game);
  std::vector<DrawerCell*> Cells() const;

 protected:
  void OnDisable() override { DestroyCells(); }

 private:
  void DestroyCells();
  DrawerCell* AddCell();
};

}  // namespace loomlet
