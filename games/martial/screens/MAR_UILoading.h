#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

// The screen shown while the game's content loads: a hint to put earphones on.
class MAR_UILoading : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MAR_UILoading";
  void ResetLocalize();
  static engine::GameObject* Build(engine::GameObject* parent);
  engine::Ref<engine::ui::Text> label;
};

// The loading progress: a fill that completes once per Init with a pulse and a listener call.
class MAR_UILoadingBar : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UILoadingBar";

  void Init() override;
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void UpdateLoadingProgress(float progress);
  const std::function<void()>& OnCompleteListener() const { return _onCompleteListener; }
  void SetOnCompleteListener(std::function<void()> listener) {
    _onCompleteListener = std::move(listener);
  }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::CanvasGroup> loading;
  engine::Ref<engine::ui::RectTransform> loadingFill;
  bool onCompleted = false;

 private:
  std::function<void()> _onCompleteListener;
};

// A room-matching screen that no state shows.
class MAR_UIRoomMatching : public MAR_UIBase {
 public:
  void ResetLocalize() {}
  void Reset(std::vector<MAR_ModeData> modeList) { _modeDataList = std::move(modeList); }
  void Show(std::function<void()> action, float duration) override;
  std::vector<MAR_ModeData> _modeDataList;
};

// A game-result view and state that the martial flow never enters.
class MARGameResultView : public engine::Behaviour {
 public:
  void Init(std::function<void()> restart) { _onClickRestart = std::move(restart); }
  void OnClickRestart() { Run(_onClickRestart); }
  std::function<void()> _onClickRestart;
};

class MARStateGameResult : public StateBase {
 public:
  void Restart() {}
  engine::Ref<MARGameResultView> _resultView;

 protected:
  void Start() override;
};

}  // namespace martial
