/*
 * Draws a timer record as a ring, time texts, icons and buttons. SetData first sets the parts that
 * depend on status or phase alone; then SetTimer either draws a fixed time or hands over to
 * PlayTimer, whose callbacks redraw ring and texts until time is up. Times are handled as
 * milliseconds in double, converted from the record's phase length in minutes. A click only calls
 * its listener and redraws nothing: the display follows when a new record comes through SetData.
 */
#include "games/work_timer/views/WT_TimerView.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/kit/UiKit.h"

namespace work_timer {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

// The default branch gives None its light gray; SetProgressColor keeps unknown values from
// reaching it.
engine::Color WT_TimerView::ProgressColor(TimerStatus status) {
  switch (status) {
    case TimerStatus::Play:
      return engine::Color::FromRGBA8(0x1F, 0xC8, 0x30);
    case TimerStatus::Stop:
      return engine::Color::FromRGBA8(0xA8, 0xA8, 0xA8);
    default:
      return engine::Color::FromRGBA8(0xEA, 0xEA, 0xEA);
  }
}

const char* WT_TimerView::CaptionKey(TimerClassification classification) {
  switch (classification) {
    case TimerClassification::None:
      return "worktimer_set_a_timer";
    case TimerClassification::Work:
      return "worktimer_break_after_finish_text";
    case TimerClassification::Rest:
      return "worktimer_work_after_finish_text";
  }
  // A value outside the enum has no key, and SetTimerText then leaves the caption as it was.
  return nullptr;
}

std::pair<std::string, std::string> WT_TimerView::TimeTexts(double remainingMs) {
  // Rounding up keeps 00:00 for the real end: 1 ms left shows 00:01, and 61,500 ms becomes 62 s,
  // shown as 01:02.
  double seconds = remainingMs > 0 ? std::ceil(remainingMs / 1000) : 0;
  // Days are not counted: a phase is at most 99 minutes.
  auto total = static_cast<long long>(seconds) % (24LL * 3600);
  char minutes[16], secs[8];
  // Minutes are not split into hours, so 5,940 s shows as 99 and 00.
  std::snprintf(minutes, sizeof minutes, "%02lld", total / 60);
  std::snprintf(secs, sizeof secs, "%02lld", total % 60);
  return {minutes, secs};
}

float WT_TimerView::RingValue(double remainingMs, double phaseMs) {
  if (phaseMs <= 0 || remainingMs <= 0) return 0;
  // With 900,000 ms left of 1,500,000 the ring is 0.6 full; the cap keeps it at full when more
  // time is left than the phase holds.
  return static_cast<float>(std::min(remainingMs / phaseMs, 1.0));
}

bool WT_TimerView::Known(TimerStatus status) {
  return status == TimerStatus::None || status == TimerStatus::Play || status == TimerStatus::Stop;
}

void WT_TimerView::Init() {
  if (_canvasGroup) {
    _canvasGroup->alpha = 0;
    _canvasGroup->interactable = false;
  }
  gameObject()->SetActive(false);
}

void WT_TimerView::Show(std::function<void()> onComplete) {
  FadeIn(_canvasGroup.Get(), std::move(onComplete));
}

void WT_TimerView::Hide(std::function<void()> onComplete) {
  FadeOut(_canvasGroup.Get(), std::move(onComplete));
}

void WT_TimerView::SetData(const WTGameData& data) {
  SetProgressColor(data.timer_status);
  SetTimerText(data);
  SetTimerStatusIcon(data.timer_status);
  SetOperationButton(data.timer_status);
  SetTimer(data);
}

void WT_TimerView::SetProgress(float value) {
  if (_progress) _progress->SetFillAmount(value);
}

void WT_TimerView::SetProgressColor(TimerStatus status) {
  if (_progress && Known(status)) _progress->SetColor(ProgressColor(status));
}

void WT_TimerView::SetTimerText(const WTGameData& data) {
  const char* key = CaptionKey(data.timer_classification);
  if (key && _setATimerText) _setATimerText->SetText(common::kit::Translate(key));
}

void WT_TimerView::SetTimerStatusIcon(TimerStatus status) {
  SetActive(_timerStatusPlayIcon, status == TimerStatus::Play);
  SetActive(_timerStatusStopIcon, status == TimerStatus::Stop);
}

void WT_TimerView::SetOperationButton(TimerStatus status) {
  SetActive(_notSetImage, status == TimerStatus::None);
  SetActive(_stopButton, status == TimerStatus::Play);
  SetActive(_playButton, status == TimerStatus::Stop);
}

void WT_TimerView::SetTimer(const WTGameData& data) {
  const double phaseMs = data.CurrentClassificationTime() * 60000.0;
  // An unknown status matches no case: a running timer goes on, and ring and texts stay as they
  // are.
  switch (data.timer_status) {
    case TimerStatus::None:
      if (_timer) _timer->StopTimer();
      SetProgress(1);
      SetTimerText(0);
      break;
    case TimerStatus::Play:
      PlayTimer(data);
      break;
    case TimerStatus::Stop: {
      if (_timer) _timer->StopTimer();
      // A stopped phase is worked out from its offset, not from a clock: 25 minutes, 1,500,000 ms,
      // with an offset of 600,000 leaves 900,000, shown as 15:00. An offset beyond the phase gives
      // 0.
      double remaining = std::max(phaseMs - data.schedule_timer.time_offset, 0.0);
      SetProgress(RingValue(remaining, phaseMs));
      SetTimerText(remaining);
      break;
    }
  }
}

void WT_TimerView::PlayTimer(const WTGameData& data) {
  if (!_timer) return;
  // Each playing record restarts the countdown, so the old run is stopped before its times and
  // listeners are replaced.
  _timer->StopTimer();
  const double phaseMs = data.CurrentClassificationTime() * 60000.0;
  const WTTimeStampData& t = data.schedule_timer;
  // The server's clock now: its reading plus the time the record has waited on this phone
  // since it arrived (a record read during loading is drawn seconds later).
  double waited = data.received_at > 0 ? WTRxUnixTimeTimer::PhoneNowMS() - data.received_at : 0;
  // A wait of 3,000 ms moves the server's reading on by as much. If the phone's clock was set back
  // in between, the wait is negative and counts as 0.
  _timer->InitTimer(t.server_timer + std::max(waited, 0.0), t.start, t.schedule_end, 1, 0);
  engine::Ref<WT_TimerView> self(this);
  // The phase length is copied into the listener because the record is only a reference and may be
  // gone by a later update.
  _timer->_updateListener = [self, phaseMs] {
    if (!self || !self->_timer) return;
    double remaining = self->_timer->TimeRemainingMS();
    self->SetProgress(RingValue(remaining, phaseMs));
    self->SetTimerText(remaining);
  };
  _timer->_timeUpListener = [self] {
    engine::Log::Info("タイムアップ");
    if (!self) return;
    self->SetProgress(0);
    self->SetTimerText(0);
  };
  _timer->StartTimer();
}

void WT_TimerView::SetTimerText(double remainingMs) {
  auto [minutes, seconds] = TimeTexts(remainingMs);
  if (_minText) _minText->SetText(minutes);
  if (_secText) _secText->SetText(seconds);
}

void WT_TimerView::OnClickPlay() {
  if (_onClickRestartListener) _onClickRestartListener();
}

void WT_TimerView::OnClickStop() {
  if (_onClickStopListener) _onClickStopListener();
}

void WT_TimerView::OnClickSetTimer() {
  if (_onClickSetTimerListener) _onClickSetTimerListener();
}

void WT_TimerView::OnDestroy() {
  // A timer left running could go on calling listeners of a destroyed view.
  if (_timer) _timer->StopTimer();
}

}  // namespace work_timer
