#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/roulette/data/RLTGameData.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace roulette {

// One row of the item list: the item's colour, its editable text, its ratio and a remove
// button. It only reports what the owner does; the state decides.
class RLTItemListCell : public engine::Behaviour {
 public:
  using ItemData = RLTSettingData::ItemData;
  static constexpr int TextLimit = 20;

  engine::Ref<engine::ui::Button> _guardButton;
  engine::Ref<engine::ui::InputField> _inputField;
  engine::Ref<engine::ui::Button> _removeButton;
  engine::Ref<engine::ui::Button> _ratioButton;
  engine::Ref<engine::ui::Text> _ratioText;
  engine::Ref<engine::ui::Image> _colorLine;

  engine::Event<RLTItemListCell*> _onRemove;
  engine::Event<RLTItemListCell*> _onRatio;
  engine::Event<RLTItemListCell*> _onEndEdit;

  void Init(const ItemData& item, bool isHost);
  // Shows the item's ratio and text.
  void Refresh();
  const ItemData& Item() const { return _item; }
  void SetItem(const ItemData& item) { _item = item; }
  // The field's text now (what the owner typed).
  std::string InputText() const;

 protected:
  void Awake() override;

 private:
  void Wire();

  ItemData _item;
  bool _isHost = false;
  bool _wired = false;
  std::vector<engine::Connection> _connections;
};

}  // namespace roulette
