#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

// Types a text into its label one character at a time. The count of shown characters only
// grows: a Play after Stop, or after a new text, goes on from where typing was.
class TextFeed : public engine::Behaviour {
 public:
  static constexpr float DefaultTextFeedSpeed = 0.1f;
  // Draws the characters not typed yet almost fully transparent, so the layout never moves.
  static constexpr std::string_view HiddenTag = "<alpha=#01>";

  void SetData(std::string text) { _text = std::move(text); }
  void Play();
  // Shows the whole text; a running feed goes on.
  void ShowAll();
  void Stop();

  bool IsPlaying() const { return !_disposable.IsDisposed(); }
  int TextCount() const { return _textCount; }
  const std::string& Data() const { return _text; }
  void SetUIText(engine::ui::Text* text) { _uiText = text; }
  engine::ui::Text* UIText() const { return _uiText.Get(); }
  void SetTextFeedSpeed(float secondsPerCharacter) { _textFeedSpeed = secondsPerCharacter; }
  float TextFeedSpeed() const { return _textFeedSpeed; }

  std::function<void()> _onStartListener;
  std::function<void()> _onUpdateListener;
  std::function<void()> _onCompleteListener;

 private:
  void Tick();
  void Show(const std::string& text);

  engine::Ref<engine::ui::Text> _uiText;
  float _textFeedSpeed = DefaultTextFeedSpeed;
  int _textCount = 0;
  std::string _text;
  engine::rx::Disposable _disposable;
};
