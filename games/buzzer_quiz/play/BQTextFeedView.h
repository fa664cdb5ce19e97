#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// The question typed out character by character, the question counter, the revealed answer and
// the report button.
class BQTextFeedView : public engine::Behaviour {
 public:
  // Seconds per typed character (the template's typewriter setting).
  static constexpr double DefaultSecondsPerCharacter = 0.08;
  static constexpr float RevealSeconds = 2.0f;

  // Set in the template.
  engine::Ref<engine::ui::Text> _questionText;
  engine::Ref<engine::ui::Text> _progressText;
  engine::Ref<engine::ui::Text> _answerText;
  engine::Ref<engine::GameObject> _bgAnswer;
  engine::Ref<engine::ui::Button> _reportButton;
  double _secondsPerCharacter = DefaultSecondsPerCharacter;

  std::function<void()> _textFeedEndCallBack;
  std::function<void()> _onClickReportListener;

  void Show(const BQGameData& gameData);
  void UIUpdate(const BQGameData& gameData);
  void Play();
  void Stop();
  void ShowAnswer(Constants::GenreType genreType, std::function<void()> onComplete);
  void HideAnswer();
  void Hide(const BQGameData& gameData);
  void ShowReportButton();
  void HideReportButton();
  void OnClickReportButton();

  bool IsTextFeedEnd() const { return _isTextFeedEnd; }
  bool IsPlaying() const { return _playing; }
  // Characters (code points) on the label so far.
  int VisibleCharacters() const { return _visible; }

 protected:
  void Update() override;

 private:
  void SetVisible(int count);
  void OnTextFeedEnd();

  std::string _text;
  int _length = 0;
  int _visible = 0;
  bool _playing = false;
  bool _isTextFeedEnd = false;
  double _sinceTick = 0;
};

}  // namespace buzzer_quiz
