/*
 * Shows the outcome of one question in the final result. SetData asks the question for its leading
 * answers and picks one of three panels by their number: none, one or several. ShowOnly then
 * switches that panel on and the others off, so a reused cell does not show two outcomes at once.
 * Init hides the cell, and SetData does not show it again.
 */
#include "games/quorvel/views/QV_ResultCell.h"

#include <string>

#include "frame/util/StringUtil.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/views/QVCandidateParts.h"
#include "server/UserDataManager.h"
#include "ui/kit/UiKit.h"

namespace quorvel {

namespace {
// Emoji in a name are replaced before it reaches the text.
void SetName(AbbreviationText* text, const std::string& name) {
  if (text)
    text->SetText(StringUtil::ReplaceEmoji(name, common::UserDataManager::EmojiReplacement));
}
}  // namespace

void QV_ResultCell::Init() {
  gameObject()->SetActive(false);
  if (_playerIcon) {
    _playerIcon->DestroySprite();
    _playerIcon->Init();
  }
}

void QV_ResultCell::ShowOnly(Panel panel) {
  _shown = panel;
  if (_mostVoter) _mostVoter->SetActive(panel == Panel::Single);
  if (_multipleMostVoter) _multipleMostVoter->SetActive(panel == Panel::Multiple);
  if (_noApplicable) _noApplicable->SetActive(panel == Panel::NoApplicable);
}

void QV_ResultCell::SetData(const QVOrderData& question) {
  std::vector<QVAnswerData> leaders = question.GetMostVotesAnswerData();
  if (leaders.empty())
    ShowNoApplicable();
  else if (leaders.size() == 1)
    ShowMostVotes(leaders.front());
  else
    ShowMultipleMostVoters(leaders);
  if (_questionText)
    if (auto* master = common::QVMasterDataManager::Instance())
      _questionText->SetText(master->GetQuestionText(question.question_id));
}

void QV_ResultCell::ShowMostVotes(const QVAnswerData& leader) {
  ShowOnly(Panel::Single);
  if (_playerIcon) _playerIcon->Show();
  ShowCandidate(_playerIcon.Get(), _userName_1.Get(), leader.user_image, leader.user_name);
}

// Names the first two leaders and counts the rest: 5 leaders give two names and a 3 in the text,
// while exactly 2 hide that text. The size checks keep a shorter list from being read past its
// end.
void QV_ResultCell::ShowMultipleMostVoters(const std::vector<QVAnswerData>& leaders) {
  ShowOnly(Panel::Multiple);
  SetName(_userName_2.Get(), leaders.size() > 0 ? leaders[0].user_name : "");
  SetName(_userName_3.Get(), leaders.size() > 1 ? leaders[1].user_name : "");
  if (!_otherPersonText) return;
  bool more = leaders.size() > 2;
  _otherPersonText->gameObject()->SetActive(more);
  if (more)
    _otherPersonText->SetText(
        common::kit::Translate("quorvel_otherPerson", {std::to_string(leaders.size() - 2)}));
}

void QV_ResultCell::ShowNoApplicable() { ShowOnly(Panel::NoApplicable); }

}  // namespace quorvel
