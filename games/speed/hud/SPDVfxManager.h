#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace speed {

// The alert pulse and the white veil behind the field.
class SPDGameFieldAnimation : public engine::Behaviour {
 public:
  static constexpr float PulseSeconds = 1;
  static constexpr float WhiteAlpha = 0.2f;

  engine::Ref<engine::ui::CanvasGroup> _bgAlertCanvasGroup, _bgWhiteCanvasGroup;

  void PlayAlert(float duration);
  void StopAlert(float duration);
  void FieldWhite(float duration);
  void FieldDefault(float duration);
  bool IsPlay() const { return _isPlay; }

 private:
  bool _isPlay = false;
};

// Speed's effects: the start, shuffle, clear and finish animations, toasts and the field layer.
class SPDVfxManager : public SingletonMonoBehaviour<SPDVfxManager> {
 public:
  static constexpr float FieldDuration = 0.5f;

  engine::Ref<engine::GameObject> _bgFieldRoot, _vfxRoot, _toastRoot;
  engine::Ref<SPDGameFieldAnimation> _fieldAnimation;

  void Init();
  void PlayGameStart(std::function<void()> onComplete);
  void PlayShuffle(std::function<void()> onComplete);
  void PlayFinish(std::function<void()> onComplete);
  // A rank without a clip of its own plays the finish clip, so the completion still comes.
  void PlayClear(int32_t rank, std::function<void()> onComplete);
  void PlayToast(const std::string& name, const std::string& text, float x, float y);
  void PlayAlert();
  void StopAlert();
  void FieldWhite();
  void FieldDefault();

 private:
  engine::GameObject* Play(const std::string& name, std::function<void()> onComplete);
};

}  // namespace speed
