#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "frame/states/TitleLoadingBase.h"

namespace loomlet {

class DrawingName;
class GameResult;
class LMDrawingUserUI;
class LMGameWaitUI;
class LoadingDrawer;
class ModeRuleSetting;

// Title loading: fonts, the game's templates, the master and the players' pictures; no ready.
class TitleLoadingStateMain : public TitleLoadingBase {
 public:
  static constexpr const char* GameDataManagerTemplate = "Resident/GameData/LMGameDataManager";
  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;
};

// Preparation: the owner's rules, or the others' how to play while the history is restored.
class GameStatePrepare : public StateBase {
 public:
  engine::Ref<engine::GameObject> _ownerRoot, _participantRoot;
  void OnClickStartGame();
  bool Started() const { return _started; }
  ModeRuleSetting* RuleSetting() const { return _ruleSetting.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _started = false;
  engine::Ref<ModeRuleSetting> _ruleSetting;
  engine::Connection _startConnection;
};

// The turn order, until the game's start time.
class GameStateLoadingDrawer : public StateBase {
 public:
  static constexpr double TickSeconds = 0.1;
  LoadingDrawer* View() const { return _view.Get(); }
  float BarValue() const { return _bar; }
  // One tick of the bar: it rises by one step and leads on once full.
  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<LoadingDrawer> _view;
  engine::rx::Disposable _timer;
  float _bar = 0;
  float _step = 1;
};

// The drawer's turn: strokes on the drawer's canvas, batched to the server.
class GameStateMain : public StateBase {
 public:
  // Milliseconds of drawing left, by the record and the app clock.
  int64_t RemainingMS() const;
  void CaptureStep();
  void OnClickBack();
  void OnClickClear();
  void OnClickDone() { Finish(); }
  bool Finished() const { return _finished; }
  LMDrawingUserUI* Panel() const { return _panel.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Finish();
  bool _finished = false;
  engine::Ref<LMDrawingUserUI> _panel;
};

// The drawer's word entry, until the turn's end.
class GameStateInputText : public StateBase {
 public:
  void onInputFinish(const std::string& word);
  void onTimeUp(const std::string& word);
  bool Sent() const { return _finished; }
  int64_t RemainingMS() const;
  DrawingName* Panel() const { return _panel.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _finished = false;
  engine::Ref<DrawingName> _panel;
};

// Watching someone else draw.
class GameStateWait : public StateBase {
 public:
  int64_t RemainingMS() const;
  LMGameWaitUI* Panel() const { return _panel.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateTimer();
  engine::Connection _update;
  engine::Ref<LMGameWaitUI> _panel;
};

// The whole chain.
class GameStateResult : public StateBase {
 public:
  GameResult* View() const { return _view.Get(); }
  void OnClickPlayAgain();
  void OnClickShare();
  bool HasButtons() const { return _buttons.Get() != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GameResult> _view;
  engine::Ref<engine::GameObject> _buttons;
};

}  // namespace loomlet
