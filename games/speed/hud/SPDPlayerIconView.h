#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/speed/data/Constants.h"
#include "games/speed/data/SPDGameData.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/text/TMPMaterialPresetTable.h"

namespace speed {

// A player's icon at a seat: picture, name and the remaining count, the rank once cleared, and
// the mark of a player who left.
class SPDPlayerIconView : public PlayerIcon {
 public:
  using MaterialType = common::TMPMaterialPresetTable::GenJyuuGothicMaterialType;

  Constants::PlayerPosition _playerPosition = Constants::PlayerPosition::Bottom;
  engine::Ref<engine::GameObject> _bgDefault, _bgFinish, _disconnectObj;
  engine::Ref<engine::ui::Text> _countText, _userName;

  Constants::PlayerPosition PlayerPosition() const { return _playerPosition; }
  using PlayerIcon::Init;
  void Init(int32_t userID);
  void SetRankText(int32_t rank);
  void SetAlertCountText(int32_t count);
  void SetCardCountText(int32_t count);
  void SetBGFinish();
  void SetBGDefault();
  void SetDisconnect();
  MaterialType CountMaterial() const { return _countMaterial; }

 private:
  void SetCount(const std::string& text, MaterialType material);
  MaterialType _countMaterial = MaterialType::White;
};

// The icons of the four seats.
class SPDPlayerIconViewController : public engine::Behaviour {
 public:
  static constexpr float ThreePlayersSideRaise = 294;
  // Counts below this show red.
  static constexpr int32_t AlertCount = 6;

  std::vector<engine::Ref<SPDPlayerIconView>> _playerIconView;

  SPDPlayerIconView* GetSPDPlayerIconView(int32_t userID) const;
  void Init(const SPDGameData& record);
  void UIUpdate(const SPDGameData& record);
  void UIUpdate(int32_t userID, int32_t cardCount, int32_t rank, bool disconnect, bool isFinished);
};

}  // namespace speed
