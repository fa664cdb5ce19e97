#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/roulette/data/RLTGameData.h"

namespace roulette {

class RLTItemListCell;
class UIRLTRuleSetting;

// The item list: the owner edits it, each edit applied only once the server accepted the
// command that announces it; guests watch it follow the owner's messages.
class RLTStateRuleSetting : public StateBase {
 public:
  using ItemData = RLTSettingData::ItemData;

  engine::Ref<engine::GameObject> _dialogRoot;

  // The owner's list holds more than one item.
  bool IsEnableDecisionBtn() const;
  bool IsChanged() const { return _isChanged; }
  UIRLTRuleSetting* View() const { return _view.Get(); }

  // The owner's edit flows and decision.
  void OnAdd();
  void OnRemove(int32_t id);
  void OnRatio(RLTItemListCell* cell);
  void OnEditText(RLTItemListCell* cell, const std::string& text);
  void OnDecision();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;

 private:
  void UpdateDecisionButton();
  void SendItemEdit(const ItemData& edited, bool blockInput);

  engine::Ref<UIRLTRuleSetting> _view;
  bool _isChanged = false;
  bool _decisionShown = false;
  std::vector<engine::Connection> _connections;
};

}  // namespace roulette
