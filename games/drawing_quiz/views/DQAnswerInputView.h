#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/kana/SoftwareKeyboard.h"

namespace drawing_quiz {

class DQDrawingPictureInfoView;

// The answerer's kana (or capital-letter) keyboard with undo and finish.
class DQAnswerInputView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQAnswerInputView";

  void Init(int32_t themeLanguage);
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  void OnClickUndo();
  void OnClickFinish();
  std::function<void(const KeyData&)>& inputListener();
  SoftwareKeyboard* Keyboard() const { return _softwareKeyboard.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<SoftwareKeyboard> _softwareKeyboard;
  std::function<void()> _onClickUndoListener;
  std::function<void()> _onClickFinishListener;

 private:
  bool _initialized = false;
  std::function<void(const KeyData&)> _none;
};

// Joins the keyboard to the answer slots: every key and undo sends the whole text on, and
// finish submits it.
class DQAnswerPresenter : public engine::Behaviour {
 public:
  void Init(DQDrawingPictureInfoView* pictureInfo, DQAnswerInputView* input);
  void Clear();
  // The key as the keyboard delivers it.
  void OnKey(const KeyData& key);
  void OnUndo();
  void OnFinish();

  engine::Ref<DQDrawingPictureInfoView> _drawingPictureInfoView;
  engine::Ref<DQAnswerInputView> _answerInputView;
  std::function<void(const std::string&)> _updateTextListener;
  std::function<void(const std::string&)> _onClickFinishListener;

 private:
  std::string Text() const;
};

}  // namespace drawing_quiz
