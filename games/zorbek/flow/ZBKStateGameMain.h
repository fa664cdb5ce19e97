#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameData.h"

class ZBKGameMainUI;

namespace zorbek {

// The play screen of one turn: everybody may turn the barrel; the current player taps a hole
// and holds the button until the sword is in, and every other client replays the relays.
class ZBKStateGameMain : public StateBase {
 public:
  enum class StabbingMode { None = 0, Stabbing = 1, Ending = 2 };
  using Kind = Constants::NetworkDataType;
  static constexpr const char* MainUITemplate = "ZBKGameMainUI";
  static constexpr const char* Music = "Tarrowind_Inst_Off Vocal";
  static constexpr double EndStabbingDelaySeconds = 0.5;
  // Until the owner's "EndStabbing" arrives the report goes again this often.
  static constexpr double EndStabbingResendSeconds = 1;

  void Init(const ZBKGameData& record);
  // The turn moved on while this screen stays current: it starts over for the next player in
  // place, dropping what the last one left on the barrel. Entering the screen again instead
  // would come a few frames late and undo what the next player does meanwhile.
  void NextTurn();
  void UIUpdate(const ZBKGameData& record);
  void OnSelectHole(int32_t holeID);
  void onDownStab();
  void onUpStab();
  void receiverListener(Kind kind, const std::string& text);
  void showTheme();
  void hideTheme();
  bool canRotateBarrel() const;

  StabbingMode Mode() const { return _stabbingMode; }
  ZBKGameMainUI* MainUI() const { return _gameMainUI.Get(); }
  int EndStabbingSent() const { return _endStabbingSent; }
  static bool IsMyTurn();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void startStabbingSword(int32_t holeID, int32_t swordID);
  void cancelStabbingSword();
  void endStabbingSword(int32_t holeID, int32_t swordID);
  void SendEndStabbing(int32_t holeID);
  void AddDebugToggles();
  void BeginTurn();

  StabbingMode _stabbingMode = StabbingMode::None;
  engine::Vec3 _prevTouchPosition{0, 0, 0};
  engine::Vec3 _touchPosition{0, 0, 0};
  engine::Ref<ZBKGameMainUI> _gameMainUI;
  engine::Connection _receiveConnection;
  engine::Connection _updateConnection;
  engine::rx::Disposable _endStabbing;
  int _endStabbingSent = 0;
};

}  // namespace zorbek
