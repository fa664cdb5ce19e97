#pragma once
// The test scene's states: a bare title loading into the fixed result, and (entered by hand)
// loading, rules and a text-only table whose buttons play a hand slot on a toggled pile.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/states/StateBase.h"
#include "frame/states/TitleLoadingBase.h"
#include "games/speed/data/SPDGameData.h"
#include "ui/share/ShareController.h"

namespace speed {

class SPDGameResult;

class SPDStateTitleLoadingSimpleTest : public TitleLoadingBase {
 protected:
  void OnEnable() override;
};

class SPDStateTitleLoadingTest : public TitleLoadingBase {
 protected:
  void OnEnable() override;
};

class SPDStateRuleSettingTest : public StateBase {
 public:
  engine::Ref<engine::GameObject> _ownerRoot, _participantRoot;
  int32_t _numberOfFields = 2;
  void OnClickStartGame();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool _once = false;
};

class SPDStateGameMainTest : public StateBase {
 public:
  engine::Ref<engine::GameObject> _myHandRoot, _opponentHandRoot, _fieldRoot;
  engine::Ref<engine::ui::Text> _remainCardText, _winText;

  void OnClickPlayTest(int slot);
  void OnClickDeal();
  void updateUI();
  const std::map<int32_t, std::vector<engine::Ref<engine::ui::Text>>>& HandTexts() const {
    return _handTexts;
  }
  static std::string CardText(int32_t cardID);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void updateHand();
  void updateField();
  void updateWinText();

  std::map<int32_t, std::vector<engine::Ref<engine::ui::Text>>> _handTexts;
  std::vector<engine::Ref<engine::ui::Text>> _fieldTexts;
  engine::Connection _dataConnection;
};

class SPDStateGameResultTest : public StateBase {
 public:
  SPDGameResult* GameResult() const { return _gameResult.Get(); }
  void OnClickPlayAgain();
  void OnClickShare(const common::ShareController::Param& request);
  // Now in Windows file-time units (100 ns steps since 1601, UTC).
  static int64_t FileTimeNow();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<SPDGameResult> _gameResult;
  engine::Ref<common::ShareController> _shareController;
};

}  // namespace speed
