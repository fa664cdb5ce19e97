#pragma once
#include <functional>
#include <map>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// The screen-wide fade to a solid colour and back, over everything else on screen.
class FadeManager : public SingletonMonoBehaviour<FadeManager> {
 public:
  enum class FadeColorType { None = -1, Black = 0, White = 1 };

  static constexpr float DefaultDuration = 0.5f;
  // Above every other canvas of the player.
  static constexpr int OverlaySortingOrder = 32000;

  FadeManager();

  // Builds the manager with its full-screen overlay canvas under `parent` (a root when null).
  static FadeManager* Create(engine::GameObject* parent = nullptr);

  // Covers the screen; the overlay stays on. A type without a colour never completes.
  void FadeOut(FadeColorType colorType = FadeColorType::Black, float duration = DefaultDuration,
               std::function<void()> onComplete = {});
  // Uncovers the screen and switches the overlay off. A type without a colour never completes.
  void FadeIn(FadeColorType colorType = FadeColorType::Black, float duration = DefaultDuration,
              std::function<void()> onComplete = {});
  void HideFade();
  void SettingBeforeFadeIn(FadeColorType colorType = FadeColorType::Black);

  engine::ui::Image* OverlayImage() const { return _image.Get(); }
  bool IsOverlayOn() const;

 protected:
  void Awake() override;

 private:
  void Animate(engine::Color color, float from, float to, float duration, bool switchOffAtEnd,
               std::function<void()> onComplete);

  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::RectTransform> _rect;
  std::map<FadeColorType, engine::Color> _colorDict;
};
