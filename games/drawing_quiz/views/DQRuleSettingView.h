/*
 * Declares the panel that collects the genre and the answer language before a game. The widget
 * references are public and filled by Build, while the chosen genre, the master data and the start
 * guard stay private and change through the methods.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/drawing_quiz/data/DQMaster.h"
#include "games/drawing_quiz/views/DQGenreSelectView.h"
#include "ui/anim/UIAnimation.h"

namespace drawing_quiz {

// The owner's rule panel: the genre of the themes (through the genre dialog), the answer
// language, and the start button.
class DQRuleSettingView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQRuleSettingView";

  void Init(const DQMaster& masterData);
  void Open(std::function<void()> onEnableComplete);
  void OpenGenreSelectView();
  void OnClickGameStart();
  int32_t SelectAnswerLanguage() const;
  void SetDefaultLanguage();
  int32_t GenreID() const { return _genreID; }
  // The listener receives the genre id first and the answer language second; both are int32_t, so
  // the compiler does not notice a swap. A new listener replaces the former one.
  void SetOnClickGameStartListener(std::function<void(int32_t, int32_t)> listener) {
    _onClickGameStartListener = std::move(listener);
  }
  DQGenreSelectView* GenreSelectView() const { return _generalSelectView.Get(); }
  engine::ui::Text* GenreTitleText() const { return _genreTitleText.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<UIAnimation> _animation;
  engine::Ref<DQGenreSelectView> _generalSelectView;
  engine::Ref<engine::ui::Text> _genreTitleText;
  engine::Ref<engine::ui::Toggle> _toggleLanguage_ja;
  engine::Ref<engine::ui::Toggle> _toggleLanguage_en;

 private:
  std::function<void(int32_t, int32_t)> _onClickGameStartListener;
  int32_t _genreID = 0;
  DQMaster _masterData;
  // True from an accepted start click until the next Init or Open.
  bool _starting = false;
};

}  // namespace drawing_quiz
