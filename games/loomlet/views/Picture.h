#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/RawImage.h"
#include "games/loomlet/views/PictureBase.h"

class PlayerIcon;

namespace loomlet {

// One look of a strip cell: the drawer's icon and name, the picture and the left mark.
class GameDrawerCell : public engine::Behaviour {
 public:
  engine::Ref<PlayerIcon> _icon;
  engine::Ref<engine::ui::RawImage> _picture;
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::GameObject> _disconnected;

  void SetPlayerIcon(int32_t userID);
  void SetPlayerName(const std::string& name);
  void SetTexture(const engine::render::TexturePtr& texture);
  void SetDisConnect(bool flag);
};

// One box per letter of the hidden word, on one line up to five letters and two beyond.
class DrawerCellHint : public engine::Behaviour {
 public:
  static constexpr int LAYOUT_1_LENGTH_MAX = 5;
  engine::Ref<engine::GameObject> _layout1, _layout2;
  std::vector<engine::Ref<engine::GameObject>> _boxes;

  int MaxLength() const { return static_cast<int>(_boxes.size()); }
  void SetHint(const std::string& word);
  int ShownBoxes() const;
};

// A turn's cell in the strip: enlarged while its turn is drawn.
class Picture : public PictureBase {
 public:
  static constexpr float CurrentScale = 1.55f;
  engine::Ref<GameDrawerCell> _currentCell, _otherCell;
  engine::Ref<DrawerCellHint> _hint;
  engine::Ref<engine::GameObject> DrawerArrow;

  void Init(const GameOrderData& turn, const std::string& playerName, int32_t currentOrder);
  void SetTexture(const engine::render::TexturePtr& texture) override;
  void SetInputWord(const std::string& word) override;
  void SetDisConnect(bool flag) override;
  void UIUpdate(const GameOrderData& turn, int32_t currentOrder) override;
  bool IsCurrentLook() const;
  bool IsDisconnectedShown() const;

 private:
  using PictureBase::Init;
};

}  // namespace loomlet
