/*
 * Fills the intro shown ahead of a question: a band with the question number, a card for the
 * player who draws now, and below it a grid of player icons. Build makes the object tree with an
 * order panel and a ranking panel. Init shows one of the two, depending on IsFirstQuestion, adds
 * its icons and ends with UIUpdate, which writes the texts and the state of each icon. UIUpdate
 * finds icons by user id in the list that Init filled, so it can run again with a changed record
 * without rebuilding, but it adds no icon for a new player.
 */
#include "games/drawing_quiz/views/DQGameStartView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {
constexpr float kColumnPitch = 330;
constexpr float kRowPitch = 330;

// Gives an empty name when there is no user data manager, so the texts are still written.
std::string PlayerName(int32_t userID) {
  auto* users = common::UserDataManager::Instance();
  return users ? users->GetPlayerName(userID) : std::string();
}
}  // namespace

// Places an icon in rows of IconsPerRow, each row centred on the parent. With 5 players the first
// row has x -330, 0 and 330; the second holds two, so index 3 gets (0 - 0.5) * 330 = -165 and
// index 4 gets 165, both at y -330.
DQPlayerIcon* DQGameStartView::AddIcon(engine::GameObject* parent, int32_t userID, size_t index,
                                       size_t count) {
  engine::GameObject* go = DQPlayerIcon::Build(parent);
  const size_t row = index / IconsPerRow;
  // The last row may be short. The caller must pass index < count, which keeps this at 1 or more;
  // at 0 the unsigned inRow - 1 below would wrap around.
  const size_t inRow = std::min<size_t>(IconsPerRow, count - row * IconsPerRow);
  const float x = (static_cast<float>(index % IconsPerRow) - (inRow - 1) / 2.0f) * kColumnPitch;
  engine::ui::RectTransform::Of(go)->SetAnchoredPosition({x, -static_cast<float>(row) * kRowPitch});
  auto* icon = go->GetComponent<DQPlayerIcon>();
  icon->Init(userID);
  _icons.emplace_back(icon);
  return icon;
}

// Linear search that skips empty references; null means that the player has no icon in the current
// list.
DQPlayerIcon* DQGameStartView::Find(int32_t userID) const {
  for (const auto& icon : _icons)
    if (icon && icon->UserID() == userID) return icon.Get();
  return nullptr;
}

void DQGameStartView::Init(const DQGameData& record) {
  _icons.clear();
  const bool first = record.IsFirstQuestion();
  if (_orderRoot) _orderRoot->SetActive(first);
  if (_rankingRoot) _rankingRoot->SetActive(!first);
  if (first) {
    const auto players = record.GetOrderedPlayerData();
    // Order and count both come from the same list, so the icon positions match the play order
    // that UIUpdate walks later for its arrows.
    for (size_t i = 0; i < players.size(); ++i)
      AddIcon(_orderPlayerIconRoot.Get(), players[i].user_id, i, players.size());
  } else if (auto ranking = record.GetRanking()) {
    for (size_t i = 0; i < ranking->size(); ++i)
      AddIcon(_rankingPlayerIconRoot.Get(), (*ranking)[i].user_id, i, ranking->size());
  }
  // Has to come last, since it looks up the icons added above.
  UIUpdate(record);
}

void DQGameStartView::UIUpdate(const DQGameData& record) {
  const DQOrderData* order = record.CurrentOrderData();
  // With no current order entry the drawer is user 0, and the icon and name are still refreshed
  // with that id instead of keeping the last drawer's.
  const int32_t drawer = order ? order->user_id : 0;
  if (_currentOrderUserIcon) _currentOrderUserIcon->Init(drawer);
  if (_questionsText)
    _questionsText->SetText(common::kit::Translate("drawingquiz_gameStartText_1",
                                                   {std::to_string(record.current_order)}));
  const std::string name = PlayerName(drawer);
  if (_userNameText) _userNameText->SetText(name);
  if (_quiestionerText)
    _quiestionerText->SetText(common::kit::Translate("drawingquiz_gameStartQuestionText", {name}));
  if (record.IsFirstQuestion()) {
    const auto players = record.GetOrderedPlayerData();
    for (size_t i = 0; i < players.size(); ++i) {
      DQPlayerIcon* icon = Find(players[i].user_id);
      if (!icon) continue;
      const size_t count = i + 1;
      icon->ShowName();
      icon->HideScore();
      icon->HideIconRank();
      icon->SetDisconnect(record.IsLeaveUser(players[i].user_id), false);
      // An arrow leads to the next player in the same row, so the end of a row and the last player
      // get none. With 5 players, counts 1, 2 and 4 show it: 3 ends a row and 5 is the last.
      if (count % IconsPerRow != 0 && count != players.size())
        icon->ShowNextOrderArrow();
      else
        icon->HideNextOrderArrowImage();
    }
    return;
  }
  if (auto ranking = record.GetRanking())
    for (const DQGamePlayerDataWithRank& player : *ranking) {
      DQPlayerIcon* icon = Find(player.user_id);
      if (!icon) continue;
      icon->ShowName();
      icon->SetSocre(player.point, viewkit::PointsText(player.point));
      icon->ShowScore();
      icon->ShowIconRank(player.rank);
      icon->SetDisconnect(record.IsLeaveUser(player.user_id), false);
    }
}

engine::GameObject* DQGameStartView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQGameStartView>();
  auto* band = kit::Node(root, "QuestionBand", {0, 800}, {1080, 180});
  kit::Panel(band, theme.accent);
  view->_questionsText = kit::Label(band, "", 84, theme.onAccent);
  auto* card = kit::Node(root, "Questioner", {0, 420}, {960, 560});
  kit::Panel(card, theme.surface);
  engine::GameObject* drawer = DQPlayerIcon::Build(card);
  engine::ui::RectTransform::Of(drawer)->SetAnchoredPosition({0, 90});
  view->_currentOrderUserIcon = drawer->GetComponent<DQPlayerIcon>();
  view->_userNameText = kit::LabelAt(card, "UserName", "", 56, theme.ink, {0, -110}, {900, 80});
  view->_quiestionerText =
      kit::LabelAt(card, "QuestionerText", "", 44, theme.accentDark, {0, -200}, {900, 70});
  // Both panels take the same place, as Init shows just one of them. The icon node has no height
  // and serves as the origin from which AddIcon steps its rows downwards.
  auto panel = [&](const char* name, const char* key) {
    auto* go = kit::Node(root, name, {0, -380}, {1040, 1100});
    kit::Panel(go, theme.field);
    kit::LabelAt(go, "Caption", kit::Translate(key), 48, theme.primary, {0, 490}, {1000, 80});
    auto* icons = kit::Node(go, "Icons", {0, 290}, {1000, 0});
    return std::pair<engine::GameObject*, engine::GameObject*>{go, icons};
  };
  auto [order, orderIcons] = panel("OrderRoot", "drawingquiz_playOrder");
  view->_orderRoot = order;
  view->_orderPlayerIconRoot = orderIcons;
  auto [ranking, rankingIcons] = panel("RankingRoot", "drawingquiz_ranking");
  view->_rankingRoot = ranking;
  view->_rankingPlayerIconRoot = rankingIcons;
  return root;
}

}  // namespace drawing_quiz
