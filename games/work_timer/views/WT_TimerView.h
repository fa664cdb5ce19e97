#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/work_timer/data/WTGameData.h"
#include "games/work_timer/timer/WTRxUnixTimeTimer.h"
#include "games/work_timer/views/WT_UIBase.h"

namespace work_timer {

// The shared countdown: the ring, minutes and seconds, the phase caption, the status icon and
// the play, stop and set-timer controls, redrawn from each record.
class WT_TimerView : public WT_UIBase {
 public:
  using TimerStatus = Constants::TimerStatus;
  using TimerClassification = Constants::TimerClassification;

  static engine::Color ProgressColor(TimerStatus status);
  static const char* CaptionKey(TimerClassification classification);
  // Minutes and seconds texts of a remaining time: a started second counts whole.
  static std::pair<std::string, std::string> TimeTexts(double remainingMs);
  // The ring's fill for a remaining time of a phase; an empty ring for a phase of no length.
  static float RingValue(double remainingMs, double phaseMs);

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const WTGameData& data);
  void SetProgress(float value);

  void OnClickPlay();
  void OnClickStop();
  void OnClickSetTimer();

  std::string MinText() const { return _minText ? _minText->text() : ""; }
  std::string SecText() const { return _secText ? _secText->text() : ""; }
  float Progress() const { return _progress ? _progress->fillAmount() : 0.f; }
  WTRxUnixTimeTimer* Timer() const { return _timer.Get(); }

  engine::Ref<WTRxUnixTimeTimer> _timer;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _progress;
  engine::Ref<engine::ui::Text> _minText;
  engine::Ref<engine::ui::Text> _secText;
  engine::Ref<engine::GameObject> _playButton;
  engine::Ref<engine::GameObject> _stopButton;
  engine::Ref<engine::GameObject> _notSetImage;
  engine::Ref<engine::GameObject> _timerStatusPlayIcon;
  engine::Ref<engine::GameObject> _timerStatusStopIcon;
  engine::Ref<engine::ui::Text> _setATimerText;
  std::function<void()> _onClickRestartListener;
  std::function<void()> _onClickStopListener;
  std::function<void()> _onClickSetTimerListener;

 protected:
  void OnDestroy() override;

 private:
  void SetProgressColor(TimerStatus status);
  void SetTimerText(const WTGameData& data);
  void SetTimerStatusIcon(TimerStatus status);
  void SetOperationButton(TimerStatus status);
  void SetTimer(const WTGameData& data);
  void SetTimerText(double remainingMs);
  void PlayTimer(const WTGameData& data);
  static bool Known(TimerStatus status);
};

}  // namespace work_timer
