#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "games/loomlet/data/Constants.h"

class OutputTextField;
class SoftwareKeyboard;

namespace loomlet {

// The owner's rules: drawing time from the master's table and turns per player.
class ModeRuleSetting : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "LMModeRuleSetting";
  engine::Ref<engine::ui::Text> _playersText, _drawTimeText, _questionText;
  engine::Ref<engine::GameObject> _drawMinus, _drawPlus, _questionMinus, _questionPlus;
  engine::Ref<engine::ui::Button> _startButton;
  engine::Event<> _startListener;

  void OnClickMinus(Constants::RuleType rule);
  void OnClickPlus(Constants::RuleType rule);
  void OnclickGameStart() { _startListener.Invoke(); }
  void SetStartInteractable(bool on);
  // The most turns a player may take: the master's, and no more than the turn order holds.
  static int MaxQuestion();
  int DrawTimeIndex() const { return _index; }
  void UpdateView();

 protected:
  void Start() override;

 private:
  int _index = 0;
};

// The others' page while the owner chooses.
class HowToPlay : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "LMHowToPlay";
  engine::Ref<engine::ui::Image> LoadingBar;
  void Initialize() {
    if (LoadingBar) LoadingBar->SetFillAmount(0);
  }
};

// The drawer's panel: the time left and Back, Clear and Done.
class LMDrawingUserUI : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "LMDrawingUser";
  enum class ButtonType : int32_t { Clear = 0, Back = 1, Done = 2 };
  engine::Ref<engine::ui::Text> TimerText;
  engine::Ref<engine::ui::Image> TimeBer;
  std::function<void(ButtonType)> _buttonListener;
  void OnclickButton(int type) {
    if (_buttonListener) _buttonListener(static_cast<ButtonType>(type));
  }
};

// The watchers' panel: who draws, the time left and the next drawer's notice.
class LMGameWaitUI : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "LMGameWait";
  engine::Ref<engine::ui::Text> NameText, TimerText;
  engine::Ref<engine::GameObject> NextUserTurn;
  engine::Ref<engine::ui::Image> TimerBar;
};

// The word-entry countdown, to the current turn's end.
class Timer : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _timeText;
  std::function<void(int64_t now, int64_t end)> _timerListener;
  void Init(int64_t fullTimeMS, std::function<void()> onTimeUp);
  bool TimedUp() const { return _timedUp; }

 protected:
  void Update() override;

 private:
  std::function<void()> _onTimeUp;
  bool _initialized = false;
  bool _timedUp = false;
};

// The drawer's word entry on the kana keyboard.
class DrawingName : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "LMDrawingName";
  using WordListener = std::function<void(const std::string&)>;
  engine::Ref<OutputTextField> _outputTextField;
  engine::Ref<SoftwareKeyboard> _keyboard;
  engine::Ref<Timer> _timer;
  engine::Ref<engine::ui::Image> _timeBar;
  engine::Ref<engine::ui::RawImage> _picture;
  engine::render::TexturePtr _pictureCopy;
  engine::Event<const std::string&> OutputTextListener, OnClickListener, TimeUpListener;

  void Init(int64_t fullTimeMS, WordListener onText, WordListener onDone, WordListener onTimeUp);
  bool CanClose() const;
  std::string Word() const;
  void OnClickDone();
  void OnclickBack();
  void OnClickHelp() {}
  void TimeUp();
  void SetTexture(const engine::render::TexturePtr& texture);

 private:
  int64_t _fullTimeMS = 1;
};

}  // namespace loomlet
