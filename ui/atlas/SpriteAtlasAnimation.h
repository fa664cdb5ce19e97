#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace common {

// Shows the sprites of one atlas one after another, in the order of their names, on the image
// (or else the sprite renderer) of its own object: restarting or back and forth, optionally
// fading each frame, once or for ever.
class SpriteAtlasAnimation : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  // Template values.
  std::shared_ptr<engine::render::SpriteAtlas> _atlas;
  float _loopInterval = 0;
  bool _playOnAwake = false;
  bool _loop = true;
  bool _pingpong = false;
  bool _autoDestroy = false;
  bool _fade = false;

  float Interval() const { return _interval; }
  void SetInterval(float seconds) { _interval = seconds; }

  void Play(std::function<void()> onComplete = {}, std::function<void(int)> onChangeSprite = {},
            bool once = false);
  void PlayOnce(std::function<void()> onComplete = {},
                std::function<void(int)> onChangeSprite = {});
  // The frame shown stays; no callback runs.
  void Stop();
  // Replaces the atlas with the packaged one of that name.
  void LoadAtlas(const std::string& atlasName);
  // Takes effect with the next frame shown.
  void SetColor(engine::Color color) { _color = color; }
  void SetSpriteByIndex(int index);
  void FadeOut(float duration);

  bool IsPlaying() const { return !_playCorutine.IsDone(); }
  int Index() const { return _index; }
  const std::vector<engine::render::SpritePtr>& Sprites() const { return _sprites; }
  // What is on screen now.
  engine::render::SpritePtr ShownSprite() const;
  engine::Color ShownColor() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildSprites();
  void ReleaseSprites();
  void ShowFrame(engine::Color color);
  // The plain routine, or with fade the fading one: they differ only in how a frame shows.
  engine::Routine playRoutine(bool once, bool fade, uint64_t serial);
  // Tweens the opacity of the frame shown, showing it at every update.
  engine::Tween TweenOpacity(float from, float to, float duration);

  float _interval = 0.1f;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
  int _index = 0;
  int _add = 1;
  std::vector<engine::render::SpritePtr> _sprites;
  engine::Color _color = engine::Color::White();
  std::function<void()> _onComplete;
  std::function<void(int)> _onChangeSprite;
  engine::RoutineHandle _playCorutine;
  engine::Tween _fadeTween;
  uint64_t _serial = 0;  // the current play; a restarted play's old routine does nothing more
};

}  // namespace common
