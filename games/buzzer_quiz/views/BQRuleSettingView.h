/*
 * Keeps the chosen rules as plain numbers next to the pickers that display them, and offers both
 * through getters. The order of use is Build, then Init with the master data, then Open. The start
 * listener receives the stored numbers, so code that changes a picker's list must also update the
 * matching member.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQMaster.h"
#include "games/buzzer_quiz/data/Constants.h"
#include "ui/anim/UIAnimation.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace buzzer_quiz {

class BQGenreSelectView;

// The owner's rule screen: the question count, the winning score (never above the count) and
// the question source; the start button hands the choice to the state.
class BQRuleSettingView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "BQRuleSettingView";
  using GameStartListener = std::function<void(int32_t, int32_t, int32_t, Constants::GenreType)>;

  // Receives the question count, the end score, the genre id and the genre type, in that order.
  // The first three share one type, so the compiler will not notice a swap. It is looked up at the
  // click and may be set after Init.
  GameStartListener _onClickGameStartListener;

  // Can be called again: the selection goes back to the defaults of the given data.
  void Init(const BQMaster& masterData);
  void Open(std::function<void()> enableComplete);
  void Close(std::function<void()> onComplete);
  void OpenGenreSelectView();
  void OnClickGameStart();
  // The dialog's pick.
  void OnGenreSelected(int32_t id, Constants::GenreType type);

  // This getter and the next three return 0, or the Default type, until Init has run.
  int32_t NumberOfQuestion() const { return _numberOfQuestion; }
  int32_t EndScore() const { return _endScore; }
  int32_t GenreID() const { return _genreID; }
  Constants::GenreType GenreType() const { return _genreType; }
  UINumberOfSelectController* QuestionController() const { return _questionController.Get(); }
  UINumberOfSelectController* EndScoreController() const { return _endScoreController.Get(); }
  BQGenreSelectView* GenreSelectView() const { return _generalSelectView.Get(); }
  engine::ui::Text* GenreTitleText() const { return _genreTitleText.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  // Call this after a change of _numberOfQuestion, since the offered end scores follow from it.
  void NarrowEndScores();
  static int32_t ValueOf(const UINumberOfSelectController* controller);
  // A captioned row with the kit's minus/plus picker.
  static UINumberOfSelectController* NumberRow(const char* name, engine::GameObject* parent,
                                               float y, const std::string& caption);

  engine::Ref<UIAnimation> _bg;
  engine::Ref<UIAnimation> _animation;
  engine::Ref<UINumberOfSelectController> _questionController;
  engine::Ref<UINumberOfSelectController> _endScoreController;
  engine::Ref<BQGenreSelectView> _generalSelectView;
  engine::Ref<engine::ui::Text> _genreTitleText;
  int32_t _numberOfQuestion = 0;
  int32_t _endScore = 0;
  // The id goes with _genreType: titles and question counts are looked up by both, so change them
  // together.
  int32_t _genreID = 0;
  Constants::GenreType _genreType = Constants::GenreType::Default;
  // A copy of its own, because the lists are worked out again at later picks, after Init has
  // returned.
  BQMaster _masterData;
};

}  // namespace buzzer_quiz
