#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/StateBase.h"
#include "frame/TitleLoadingBase.h"

namespace loomlet {

class GameResult;
class LoadingDrawer;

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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _started = false;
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

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Finish();
  bool _finished = false;
};

// The drawer's word entry, until the turn's end.
class GameStateInputText : public StateBase {
 public:
  void onInputFinish(const std::string& word);
  void onTimeUp(const std::string& word);
  bool Sent() const { return _finished; }
  int64_t RemainingMS() const;
  // What is typed so far (the word-entry panel sets it).
  std::string typed;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool _finished = false;
};

// Watching someone else draw.
class GameStateWait : public StateBase {
 public:
  int64_t RemainingMS() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Connection _update;
};

// The whole chain.
class GameStateResult : public StateBase {
 public:
  GameResult* View() const { return _view.Get(); }
  void OnClickPlayAgain();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GameResult> _view;
};

}  // namespace loomlet
