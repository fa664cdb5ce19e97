#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

// A tween that a template puts on a UI object and code plays with a completion callback.
class UITweenAnimationBase : public engine::Behaviour {
 public:
  enum class LoopType { None = 0, Clamp = 1, PingPong = 2 };

  UITweenAnimationBase();

  virtual void Play(std::function<void()> onComplete = {}) = 0;
  void Pause();
  void Resume();

  // Template values.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  LoopType GetLoopType() const { return _loopType; }
  void SetLoopType(LoopType loopType) { _loopType = loopType; }
  float Duration() const { return _duration; }
  void SetDuration(float seconds) { _duration = seconds; }
  engine::Ease EaseType() const { return _type; }
  void SetEaseType(engine::Ease type) { _type = type; }

  // The running tween; inactive when idle.
  const engine::Tween& RunningTween() const { return _tween; }
  bool IsPlaying() const { return _tween.IsActive(); }

 protected:
  // Applies the library loop mode of `_loopType`, playing for ever.
  void ApplyLoop(engine::Tween& tween) const;
  // Calls `onComplete` after `_duration` seconds, for a play with nothing to tween.
  void CompleteAfterDuration(std::function<void()> onComplete);
  // Wraps a play's completion so that it runs once: when the play completes, or when its tween
  // is killed or this object goes first. Whoever waits on a play is never left waiting.
  std::function<void()> BeginPlay(std::function<void()> onComplete);
  // Completes the plays still waiting, on the next frame: their callers may be going too.
  void OnDestroy() override;

  bool _playOnAwake = false;
  LoopType _loopType = LoopType::None;
  float _duration = 0;
  engine::Ease _type = engine::Ease::Unset;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  bool _initialized = false;
  engine::Tween _tween;
  // None maps to no loop mode at all.
  std::map<LoopType, engine::LoopType> _loopTypeDict;

 private:
  // The completions of plays that have not completed yet; emptied once run.
  std::vector<std::shared_ptr<std::function<void()>>> _waiting;
};
