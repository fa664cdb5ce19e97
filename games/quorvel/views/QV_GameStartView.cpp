/*
 * Fills the question-number screen and switches the note on the result title. The title's Init
 * hides that note, so ShowUnAnswerPlayerText takes effect only when called after Init; the note
 * then stays until HideUnAnswerPlayerText or the next Init.
 */
#include "games/quorvel/views/QV_GameStartView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/kit/UiKit.h"

namespace quorvel {

void QV_GameStartView::SetData(const QVGameData& record) {
  engine::Log::Info("gameData.current_order : " + std::to_string(record.current_order));
  if (_questionCountText) {
    _questionCountText->SetText(common::kit::Translate("quorvel_questionCountText",
                                                       {std::to_string(record.current_order)}));
  }
}

void QV_GameResultTitleView::Init() {
  QV_FadeView::Init();
  HideUnAnswerPlayerText();
}

void QV_GameResultTitleView::ShowUnAnswerPlayerText() {
  if (_unAnswerPlayerText) _unAnswerPlayerText->SetActive(true);
}

void QV_GameResultTitleView::HideUnAnswerPlayerText() {
  if (_unAnswerPlayerText) _unAnswerPlayerText->SetActive(false);
}

}  // namespace quorvel
