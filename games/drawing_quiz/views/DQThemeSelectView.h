#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/widgets/UITimerSlider.h"

namespace drawing_quiz {

// One offered theme: a switch of the view's group with a normal and a disabled background.
class DQThemeSelectCellView : public engine::Behaviour {
 public:
  void Init(const DQThemeData& theme, int32_t language);
  void Selected();
  void ShowDefaultBG();
  void ShowDisableBG();
  void ShowObserverBG();
  int32_t ThemeID() const { return _themeData.id; }
  bool IsOn() const { return _toggle && _toggle->isOn(); }
  bool IsDisableBGShown() const { return _disableBGImage && _disableBGImage->ActiveSelf(); }
  bool IsToggleShown() const { return _toggle && _toggle->gameObject()->ActiveSelf(); }

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Toggle> _toggle;
  engine::Ref<engine::GameObject> _defaultBGImage;
  engine::Ref<engine::GameObject> _disableBGImage;
  DQThemeData _themeData;
};

// The theme choice: three offered themes, a countdown shifted 3 s later than the server's
// window, the decision button and the two dialogs.
class DQThemeSelectView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQThemeSelectView";
  static constexpr int CellCount = 3;
  static constexpr int TimerDelay = 3;
  static constexpr double AlertSeconds = 5;

  void Init(bool isObserver, const DQSelectThemeData& selectThemeData,
            const DQGamePlayerData* playerData, const std::vector<DQThemeData>& themes);
  void InitThemesCellView(bool isObserver, const std::vector<DQThemeData>& themes,
                          int32_t language);
  void InitTimer(double startTime, double endTime);
  void StartTimer();
  void UIUpdate(int32_t selectedThemeID, bool isObserver, bool showTimeUp);
  void UpdateThemeSelectCell(int32_t selectedThemeID, bool isObserver);
  void OnClickDecision();

  // The first cell switched on (hidden cells hold no theme); none when no cell is on.
  DQThemeSelectCellView* SelectedThemeCellView() const;
  int32_t SelectedThemeID() const;
  // Switches the cell of that theme on, as a finger would.
  bool Select(int32_t themeID);

  bool IsTimeUpDialogShown() const { return viewkit::Shown(_timeUpDialog); }
  bool IsWaitForOtherDialogShown() const { return viewkit::Shown(_waitForOtherDialog); }
  bool IsDecisionButtonShown() const { return viewkit::Shown(_decisionButton); }
  bool IsAlert() const { return _alert; }
  const std::array<engine::Ref<DQThemeSelectCellView>, CellCount>& Cells() const {
    return _themesCellView;
  }
  std::string TimeText() const { return _timeRemainingText ? _timeRemainingText->text() : ""; }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<common::ui::UITimerSlider> _timerSlider;
  std::array<engine::Ref<DQThemeSelectCellView>, CellCount> _themesCellView;
  engine::Ref<engine::GameObject> _waitForOtherDialog;
  engine::Ref<engine::GameObject> _timeUpDialog;
  engine::Ref<engine::GameObject> _decisionButton;
  engine::Ref<RxUnixTimeTimer> _timer;
  engine::Ref<engine::ui::Text> _timeRemainingText;
  std::function<void(int32_t)> _timeUpListener;
  std::function<void(int32_t)> _onClickDecisionListener;

 private:
  bool _alert = false;
};

}  // namespace drawing_quiz
