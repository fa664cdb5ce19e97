/*
 * Plays the sprites of an atlas as a frame animation on the object's image or, without one, its
 * sprite renderer. The atlas is copied into _sprites, and Play starts a coroutine that shows the
 * frame at _index, waits, moves the index and reports it. Stop and Play raise _serial, which lets
 * a running coroutine notice that a listener has replaced or ended it. Fading goes through a
 * single tween that redraws the current frame with a changing opacity.
 */
#include "ui/atlas/SpriteAtlasAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/Resources.h"
#include "frame/content/SpriteAtlasAsset.h"
#include "platform/content/ContentOperation.h"

namespace common {

void SpriteAtlasAnimation::Awake() {
  _image = GetComponent<engine::ui::Image>();
  _spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
  // Without an atlas nothing is built or played here; after LoadAtlas the caller has to start
  // Play.
  if (!_atlas) return;
  BuildSprites();
  if (_playOnAwake) Play({}, {}, false);
}

void SpriteAtlasAnimation::OnDestroy() {
  _fadeTween.Kill();
  ReleaseSprites();
}

// Because the copies belong to this component, ReleaseSprites can tell its own frames from a
// sprite that other code has set.
void SpriteAtlasAnimation::BuildSprites() {
  _sprites.clear();
  if (!_atlas) return;
  // The atlas's map is ordered by name; each frame is our own copy.
  for (const auto& [name, sprite] : _atlas->sprites)
    if (sprite) _sprites.push_back(std::make_shared<engine::render::Sprite>(*sprite));
}

void SpriteAtlasAnimation::ReleaseSprites() {
  // Frames on screen are ours: take them off before they go.
  if (_image && _image->sprite() && !_sprites.empty())
    for (const auto& s : _sprites)
      if (_image->sprite() == s) _image->SetSprite(nullptr);
  if (_spriteRenderer)
    for (const auto& s : _sprites)
      if (_spriteRenderer->sprite == s) _spriteRenderer->sprite = nullptr;
  _sprites.clear();
}

void SpriteAtlasAnimation::Play(std::function<void()> onComplete,
                                std::function<void(int)> onChangeSprite, bool once) {
  // When there is no atlas, or no sprite in it, the call returns without running either callback.
  if (!_atlas) return;
  if (_sprites.empty()) BuildSprites();
  if (_sprites.empty()) {
    engine::Log::Warning("SpriteAtlasAnimation: the atlas of " + gameObject()->Name() +
                         " has no sprite");
    return;
  }
  Stop();
  _index = 0;
  _add = 1;
  _onComplete = std::move(onComplete);
  _onChangeSprite = std::move(onChangeSprite);
  // The routine keeps the serial it was started with, and a later Play or Stop makes the two
  // differ.
  _playCorutine = StartRoutine(playRoutine(once, _fade, ++_serial));
}

void SpriteAtlasAnimation::PlayOnce(std::function<void()> onComplete,
                                    std::function<void(int)> onChangeSprite) {
  Play(std::move(onComplete), std::move(onChangeSprite), true);
}

// Leaves the current frame on screen and does not run the completion callback.
void SpriteAtlasAnimation::Stop() {
  ++_serial;
  _playCorutine.Stop();
  _playCorutine = {};
  _fadeTween.Kill();
}

engine::render::SpritePtr SpriteAtlasAnimation::ShownSprite() const {
  if (_image) return _image->sprite();
  if (_spriteRenderer) return _spriteRenderer->sprite;
  return nullptr;
}

engine::Color SpriteAtlasAnimation::ShownColor() const {
  if (_image) return _image->color();
  if (_spriteRenderer) return _spriteRenderer->color;
  return _color;
}

void SpriteAtlasAnimation::ShowFrame(engine::Color color) {
  if (_index < 0 || _index >= static_cast<int>(_sprites.size())) return;
  const engine::render::SpritePtr& sprite = _sprites[static_cast<size_t>(_index)];
  if (auto* image = _image.Get()) {
    image->SetSprite(sprite);
    image->SetColor(color);
  } else if (auto* renderer = _spriteRenderer.Get()) {
    renderer->sprite = sprite;
    renderer->color = color;
  }
}

// Keeps the colour as it is, unlike ShowFrame. A play in progress carries on from this index.
void SpriteAtlasAnimation::SetSpriteByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_sprites.size())) return;  // no such frame
  _index = index;
  const engine::render::SpritePtr& sprite = _sprites[static_cast<size_t>(index)];
  if (auto* image = _image.Get())
    image->SetSprite(sprite);
  else if (auto* renderer = _spriteRenderer.Get())
    renderer->sprite = sprite;
}

engine::Tween SpriteAtlasAnimation::TweenOpacity(float from, float to, float duration) {
  _fadeTween.Kill();
  // The getter and setter share this value, so the tween can go on reading it even if the
  // component is gone.
  auto alpha = std::make_shared<float>(from);
  engine::Ref<SpriteAtlasAnimation> self(this);
  _fadeTween = engine::Tween::To(
      engine::Ref<engine::Object>(this), [alpha] { return *alpha; },
      [self, alpha](float a) {
        *alpha = a;
        if (self) self->ShowFrame(self->_color.WithAlpha(a));
      },
      to, duration);
  return _fadeTween;
}

void SpriteAtlasAnimation::FadeOut(float duration) {
  // The play must end first, or its routine would go on showing frames and colours over the fade.
  Stop();
  ShowFrame(_color.WithAlpha(1));
  TweenOpacity(1, 0, duration);
}

engine::Routine SpriteAtlasAnimation::playRoutine(bool once, bool fade, uint64_t serial) {
  bool ending = false;
  while (true) {
    // With fading, a frame takes _interval plus two fades, since the wait starts after the fade
    // in.
    if (fade) {
      ShowFrame(_color.WithAlpha(0));
      engine::WaitUntil fadedIn = TweenOpacity(0, 1, kFadeSeconds).WaitForCompletion();
      co_await fadedIn;
      co_await engine::WaitSeconds{_interval};
      engine::WaitUntil fadedOut = TweenOpacity(1, 0, kFadeSeconds).WaitForCompletion();
      co_await fadedOut;
    } else {
      ShowFrame(_color);
      co_await engine::WaitSeconds{_interval};
    }
    _index += _add;
    const int count = static_cast<int>(_sprites.size());
    if (_index >= count) {
      // A final pass ends at the last frame going forward, so a single play never runs back, even
      // with _pingpong set.
      if (once || !_loop) {
        ending = true;
        co_await engine::NextFrame{};
      }
      // Back and forth needs two frames; with one it restarts.
      if (_pingpong && count >= 2) {
        // With four frames the order is 0, 1, 2, 3, 2, 1, 0, 1: the end frames are not shown twice
        // in a row.
        _index = count - 2;
        _add = -1;
      } else {
        _index = 0;
      }
      if (_loopInterval > 0) co_await engine::WaitSeconds{_loopInterval};
    } else if (_index < 0) {
      _index = count >= 2 ? 1 : 0;
      _add = 1;
      if (_loopInterval > 0) co_await engine::WaitSeconds{_loopInterval};
    }
    // Reports the index that comes next, before it is drawn; frame 0 at the start is not reported.
    // On the final pass the index has already wrapped while the last frame is still the one set.
    if (_onChangeSprite) {
      auto onChange = _onChangeSprite;  // a listener may start a new play
      onChange(_index);
      // The listener called Play or Stop, so this run must not touch the index or the callbacks
      // any more.
      if (serial != _serial) co_return;
    }
    if (ending) {
      ++_serial;
      // Taken out and cleared before the call, so a Play started inside it keeps its own callback.
      if (auto onComplete = std::move(_onComplete)) {
        _onComplete = nullptr;
        onComplete();
      }
      if (_autoDestroy) engine::Destroy(gameObject());
      co_await engine::NextFrame{};
      co_return;
    }
  }
}

void SpriteAtlasAnimation::LoadAtlas(const std::string& atlasName) {
  Stop();
  // The frames come off the screen before the old atlas is let go, so a failed load leaves none of
  // them showing.
  ReleaseSprites();
  _atlas.reset();
  // A packaged descriptor of that name, else the atlas builder registered under it: atlases are
  // drawn in code.
  platform::ContentAsset asset;
  asset.entry.name = asset.entry.address = atlasName;
  asset.entry.type = platform::ContentAssetType::Data;
  // Packaged text wins over a builder of the same name. For a registered "LampAtlas" without text,
  // the descriptor becomes {"builder": "LampAtlas"}.
  if (auto text = Resources::LoadText(atlasName))
    asset.bytes = *text;
  else if (SpriteAtlasRegistry::Has(atlasName))
    asset.bytes = "{\"builder\": \"" + atlasName + "\"}";
  if (auto loaded = SpriteAtlasAsset::FromContent(asset)) _atlas = loaded->atlas;
  if (!_atlas) {
    engine::Log::Warning("SpriteAtlasAnimation: no atlas " + atlasName);
    return;
  }
  BuildSprites();
}

}  // namespace common
