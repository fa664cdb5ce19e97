/*
 * Carries typing from the keyboard to the answer slots and on to a listener. DQAnswerInputView
 * holds the keyboard and buttons and offers plain callbacks; DQAnswerPresenter puts itself into
 * those, applies each key or undo to the text field and passes on the text that results. The field
 * is the only holder of the text, and the presenter reads it afresh each time.
 */
#include "games/drawing_quiz/views/DQAnswerInputView.h"

#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kana/KanaTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

// Takes effect once, at the first language it knows. An unknown language leaves _initialized
// false, so a later call can still succeed; after that, a change of language is ignored.
void DQAnswerInputView::Init(int32_t themeLanguage) {
  if (!_softwareKeyboard || _initialized) return;
  if (themeLanguage == Constants::LanguageEnglish) {
    _softwareKeyboard->Init(SoftwareKeyboard::LanguageType::en);
    _initialized = true;
  } else if (themeLanguage == Constants::LanguageJapanese) {
    _softwareKeyboard->Init(SoftwareKeyboard::LanguageType::jp_typeB);
    _initialized = true;
  }
}

void DQAnswerInputView::OnClickUndo() {
  if (_onClickUndoListener) _onClickUndoListener();
}

void DQAnswerInputView::OnClickFinish() {
  if (_onClickFinishListener) _onClickFinishListener();
}

// Returned by reference so that the caller assigns straight into the keyboard's own listener.
// Without a keyboard the caller gets _none, which this class never calls, so the assignment has no
// effect.
std::function<void(const KeyData&)>& DQAnswerInputView::inputListener() {
  return _softwareKeyboard ? _softwareKeyboard->_inputListener : _none;
}

engine::GameObject* DQAnswerInputView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQAnswerInputView>();
  engine::GameObject* keyboard = KanaTemplates::BuildKeyboard(root);
  engine::ui::RectTransform::Of(keyboard)->SetAnchoredPosition({0, -660});
  view->_softwareKeyboard = keyboard->GetComponent<SoftwareKeyboard>();
  viewkit::BindClick(kit::MakeButton(root, "UndoButton", kit::Translate("drawingquiz_deleteChar"),
                                     theme.muted, {-270, -250}, {480, 130}, 50),
                     view, &DQAnswerInputView::OnClickUndo);
  viewkit::BindClick(kit::MakeButton(root, "FinishButton", kit::Translate("drawingquiz_submit"),
                                     theme.accent, {270, -250}, {480, 130}, 50),
                     view, &DQAnswerInputView::OnClickFinish);
  return root;
}

void DQAnswerPresenter::Init(DQDrawingPictureInfoView* pictureInfo, DQAnswerInputView* input) {
  _drawingPictureInfoView = pictureInfo;
  _answerInputView = input;
  // Without an input view nothing is wired, but the picture view is already stored and direct
  // calls to OnKey or OnUndo still work.
  if (!input) return;
  // The input view may outlive the presenter, so its callbacks test a Ref before calling back.
  engine::Ref<DQAnswerPresenter> self(this);
  input->inputListener() = [self](const KeyData& key) {
    if (self) self->OnKey(key);
  };
  input->_onClickUndoListener = [self] {
    if (self) self->OnUndo();
  };
  input->_onClickFinishListener = [self] {
    if (self) self->OnFinish();
  };
}

void DQAnswerPresenter::Clear() {
  // Drops the outgoing listeners only. The input view stays wired, so keys still edit the field
  // but nobody is told.
  _updateTextListener = nullptr;
  _onClickFinishListener = nullptr;
}

std::string DQAnswerPresenter::Text() const {
  DQOutPutTextField* field =
      _drawingPictureInfoView ? _drawingPictureInfoView->OutPutTextField() : nullptr;
  return field ? field->GetOutputText() : std::string();
}

void DQAnswerPresenter::OnKey(const KeyData& key) {
  DQOutPutTextField* field =
      _drawingPictureInfoView ? _drawingPictureInfoView->OutPutTextField() : nullptr;
  if (!field) return;
  field->SetOutputText(key);
  // Sent after the field has handled the key, so the listener gets the new text; it is sent even
  // if the key changed nothing.
  if (_updateTextListener) _updateTextListener(Text());
}

void DQAnswerPresenter::OnUndo() {
  DQOutPutTextField* field =
      _drawingPictureInfoView ? _drawingPictureInfoView->OutPutTextField() : nullptr;
  if (!field) return;
  field->DeleteText();
  if (_updateTextListener) _updateTextListener(Text());
}

void DQAnswerPresenter::OnFinish() {
  // An empty text is passed on like any other, so the listener has to decide whether to accept it.
  if (_onClickFinishListener) _onClickFinishListener(Text());
}

}  // namespace drawing_quiz
