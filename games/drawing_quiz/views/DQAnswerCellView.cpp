/*
 * Shows players' answers as rows, each with an icon for the verdict and one box per character.
 * ShowAnswerCells hides all rows, walks the play order and gives each row a player, that player's
 * answer if there is one and whether the player has left; the row then redraws itself in full. The
 * Build functions create the objects once and store the references that the Show functions rely
 * on. Showing an answer therefore creates nothing, it only fills boxes and switches them on or
 * off.
 */
#include "games/drawing_quiz/views/DQAnswerCellView.h"

#include <string>

#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {
constexpr float kCellHeight = 128;
// Less the height of 128, this leaves a gap of 8 between rows.
constexpr float kCellPitch = 136;
constexpr float kCharSide = 62;
constexpr float kIconScale = 0.58f;
}  // namespace

void DQAnswerCharacterCellView::SetCharacter(const std::string& text) {
  if (_answerText) _answerText->SetText(text);
}

// A null answer is allowed: the row still appears with the player's icon, but without marks, name
// or characters.
void DQAnswerCellView::Show(int32_t userID, const DQGamePlayerAnswerData* answer, bool isLeft) {
  gameObject()->SetActive(true);
  UpdatePlayerIcon(userID, answer);
  SetPlayerIconDisconnect(isLeft);
  UpdateAnswerChara(answer);
}

void DQAnswerCellView::UpdatePlayerIcon(int32_t userID, const DQGamePlayerAnswerData* answer) {
  if (!_playerIcon) return;
  // Repeated on every show, because a row can pass to a different player from one call to the
  // next.
  _playerIcon->Init(userID);
  if (!answer) {
    _playerIcon->HideCorrect();
    _playerIcon->HideInCorrect();
    _playerIcon->HideName();
    return;
  }
  switch (answer->quiz_result) {
    case Constants::QuizResultStatus::Incorrect:
      _playerIcon->ShowInCorrect();
      break;
    case Constants::QuizResultStatus::Correct:
      _playerIcon->ShowCorrect();
      break;
    // An answer with neither verdict clears both marks but, unlike a missing answer, leaves the
    // name alone.
    default:
      _playerIcon->HideCorrect();
      _playerIcon->HideInCorrect();
  }
}

void DQAnswerCellView::SetPlayerIconDisconnect(bool flag) {
  if (_playerIcon) _playerIcon->SetDisconnect(flag, true);
}

void DQAnswerCellView::UpdateAnswerChara(const DQGamePlayerAnswerData* answer) {
  // By code point, so that a kana is one cell and never a broken byte.
  const std::u32string points =
      answer ? engine::text::DecodeUtf8(answer->answer_text) : std::u32string();
  // Visits every box and not just the filled ones, so a shorter answer clears the tail of a longer
  // one: going from five characters to three fills boxes 0 to 2 and hides 3 and 4. Characters
  // beyond the last box are dropped.
  for (size_t i = 0; i < _answerCharacterCell.size(); ++i) {
    DQAnswerCharacterCellView* cell = _answerCharacterCell[i].Get();
    if (!cell) continue;
    if (!answer || i >= points.size()) {
      cell->Hide();
      continue;
    }
    std::string one;
    engine::text::AppendUtf8(one, points[i]);
    cell->SetCharacter(one);
    cell->Show();
  }
}

std::string DQAnswerCellView::ShownText() const {
  std::string out;
  // Inactive boxes are skipped because Hide leaves their old text in place.
  for (const auto& cell : _answerCharacterCell)
    if (cell && cell->gameObject()->ActiveSelf() && cell->_answerText)
      out += cell->_answerText->text();
  return out;
}

engine::GameObject* DQAnswerCellView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Node(parent, "DQAnswerCellView", {0, 0}, {1000, kCellHeight});
  kit::Panel(root, theme.surface);
  auto* cell = root->AddComponent<DQAnswerCellView>();
  // The icon's Init sets its own scale to 1: the holder carries the cell's scale.
  // Its picture sits 35 above the icon's centre: lowered so that the frame is centred.
  auto* holder = kit::Node(root, "PlayerIconHolder", {-430, -35 * kIconScale}, {0, 0});
  holder->transform().SetLocalScale({kIconScale, kIconScale, 1});
  engine::GameObject* icon = DQPlayerIcon::Build(holder);
  cell->_playerIcon = icon->GetComponent<DQPlayerIcon>();
  for (int i = 0; i < CharacterCells; ++i) {
    // Boxes are 62 wide and 70 apart: box 0 is centred at -330 + 31 = -299, box 1 at -229.
    auto* box =
        kit::Node(root, "Chara" + std::to_string(i),
                  {-330 + kCharSide / 2 + i * (kCharSide + 8), 0}, {kCharSide, kCharSide + 10});
    kit::Panel(box, theme.field);
    auto* chara = box->AddComponent<DQAnswerCharacterCellView>();
    chara->_answerText = kit::Label(box, "", 46, theme.ink, 0);
    box->SetActive(false);
    cell->_answerCharacterCell.emplace_back(chara);
  }
  return root;
}

void ShowAnswerCells(const std::vector<engine::Ref<DQAnswerCellView>>& cells,
                     const DQGameData& record, const std::vector<DQGamePlayerAnswerData>& answers) {
  for (const auto& cell : cells)
    if (cell) cell->Hide();
  DQGameDataManager* data = DQGameDataManager::Instance();
  // Without game data or a play order the list is empty, and the rows just hidden stay hidden.
  const std::vector<int32_t> order =
      data && data->OrderUSerID() ? *data->OrderUSerID() : std::vector<int32_t>{};
  size_t next = 0;
  for (int32_t user : order) {
    // The drawer is passed over without using up a row: with the order 5, 8, 3 and 8 drawing,
    // player 5 gets row 0 and player 3 gets row 1.
    if (record.IsQuestioner(user)) continue;
    // Players beyond the last row are not shown.
    if (next >= cells.size()) break;
    const DQGamePlayerAnswerData* answer = nullptr;
    // The loop doesn't stop at a match, so if a player has several answers the last in the list is
    // shown.
    for (const auto& a : answers)
      if (a.user_id == user) answer = &a;
    // The index advances even if the row's reference is null, so that player is left out and later
    // players keep their rows.
    if (DQAnswerCellView* cell = cells[next++].Get())
      cell->Show(user, answer, record.IsLeaveUser(user));
  }
}

void DQQuestionerView::Show(const DQGameData& record,
                            const std::vector<DQGamePlayerAnswerData>& answers) {
  ShowAnswerCells(_answerCellViews, record, answers);
}

std::vector<engine::Ref<DQAnswerCellView>> DQQuestionerView::BuildCells(engine::GameObject* root) {
  std::vector<engine::Ref<DQAnswerCellView>> cells;
  for (int i = 0; i < CellCount; ++i) {
    engine::GameObject* go = DQAnswerCellView::Build(root);
    // Rows run downwards from the root: y is 0, -136, -272 and so on.
    engine::ui::RectTransform::Of(go)->SetAnchoredPosition({0, -i * kCellPitch});
    go->SetActive(false);
    cells.emplace_back(go->GetComponent<DQAnswerCellView>());
  }
  return cells;
}

engine::GameObject* DQQuestionerView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQQuestionerView>();
  kit::LabelAt(root, "Caption", kit::Translate("drawingquiz_answersCaption"), 44, theme.primary,
               {0, -60}, {1000, 70});
  auto* cells = kit::Node(root, "AnswerCellViewRoot", {0, -170}, {1000, 0});
  view->_answerCellViewRoot = cells;
  view->_answerCellViews = BuildCells(cells);
  return root;
}

}  // namespace drawing_quiz
