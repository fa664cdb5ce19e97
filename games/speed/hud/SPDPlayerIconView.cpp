/*
 * Turns a game record into the look of the seat icons. The controller maps each user to a seat
 * through SPDGameDataManager, so the seats must be assigned before Init, and a user without one is
 * skipped. Init shows and names the icons of the record's hand list and ends with a first
 * UIUpdate; later calls choose rank, red count or plain count for each ready player. The icon's
 * setters for those three all end in SetCount.
 */
#include "games/speed/hud/SPDPlayerIconView.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "frame/util/Util.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "server/UserDataManager.h"
#include "ui/text/TMPMaterialPresetManager.h"

namespace speed {

void SPDPlayerIconView::SetCount(const std::string& text, MaterialType material) {
  // Stored before the label is checked, so CountMaterial tells the state even when there is no
  // label.
  _countMaterial = material;
  engine::ui::Text* label = _countText.Get();
  if (!label) return;
  label->SetText(text);
  auto* presets = common::TMPMaterialPresetManager::Instance();
  if (auto preset = presets ? presets->GetMaterialPreset(material) : nullptr) {
    label->SetColor(preset->faceColor);
    label->SetStyle(preset->style);
    return;
  }
  // Without the presets the face colours still tell the states apart.
  label->SetColor(material == MaterialType::Red_White ? engine::Color{0.9f, 0.15f, 0.2f, 1}
                  : material == MaterialType::Yellow  ? engine::Color{1, 0.85f, 0.1f, 1}
                                                      : engine::Color::White());
}

void SPDPlayerIconView::Init(int32_t userID) {
  auto* users = common::UserDataManager::Instance();
  PlayerIcon::Init(users ? users->GetUserIamge(userID) : nullptr);
  if (auto* name = _userName.Get()) name->SetText(users ? users->GetPlayerName(userID) : "");
  // Keeps the text and only resets its colour state to white.
  SetCount(_countText ? _countText->text() : "", MaterialType::White);
}

void SPDPlayerIconView::SetRankText(int32_t rank) {
  SetCount(
      std::to_string(rank) + "<size=42> " + common::Util::GetRankingText(rank, true) + "</size>",
      MaterialType::Yellow);
}

void SPDPlayerIconView::SetAlertCountText(int32_t count) {
  SetCount(std::to_string(count), MaterialType::Red_White);
}

void SPDPlayerIconView::SetCardCountText(int32_t count) {
  SetCount(std::to_string(count), MaterialType::White);
}

void SPDPlayerIconView::SetBGFinish() {
  if (_bgDefault) _bgDefault->SetActive(false);
  if (_bgFinish) _bgFinish->SetActive(true);
}

void SPDPlayerIconView::SetBGDefault() {
  if (_bgDefault) _bgDefault->SetActive(true);
  if (_bgFinish) _bgFinish->SetActive(false);
}

void SPDPlayerIconView::SetDisconnect() {
  if (_disconnectObj) _disconnectObj->SetActive(true);
}

SPDPlayerIconView* SPDPlayerIconViewController::GetSPDPlayerIconView(int32_t userID) const {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data || !data->HasSeat(userID)) return nullptr;
  auto seat = data->GetPlayerPosition(userID);
  for (const auto& view : _playerIconView)
    if (view && view->PlayerPosition() == seat) return view.Get();
  return nullptr;
}

void SPDPlayerIconViewController::Init(const SPDGameData& record) {
  bool three = record.hand_list.size() == 3;
  for (const SPDHandCardData& hand : record.hand_list) {
    SPDPlayerIconView* view = GetSPDPlayerIconView(hand.user_id);
    if (!view) continue;
    auto seat = view->PlayerPosition();
    if (three &&
        (seat == Constants::PlayerPosition::Left || seat == Constants::PlayerPosition::Right)) {
      // The raise is added to the current place, so it must happen once per built icon: from 560
      // to 854 for the two sides. SPDGameUIManager builds new icons before each Init, which keeps
      // it so.
      if (auto* rect = view->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  engine::Vec2{0, ThreePlayersSideRaise});
    }
    view->gameObject()->SetActive(true);
    view->Show();
    view->Init(hand.user_id);
  }
  UIUpdate(record);
}

void SPDPlayerIconViewController::UIUpdate(const SPDGameData& record) {
  // Only players marked ready are refreshed; a record without the list changes nothing.
  for (int32_t id : record.ready_user_ids.value_or(std::vector<int32_t>{}))
    UIUpdate(id, record.GetRemainingCardCount(id), record.GetRank(id), record.IsLeaveUser(id),
             record.is_finished);
}

void SPDPlayerIconViewController::UIUpdate(int32_t userID, int32_t cardCount, int32_t rank,
                                           bool disconnect, bool isFinished) {
  SPDPlayerIconView* view = GetSPDPlayerIconView(userID);
  if (!view) return;
  // The end of the game shows a rank even to a player with cards left. Before that, 0 cards gives
  // the rank, 1 to 5 a red count and 6 or more a white one.
  if (cardCount < 1 || isFinished) {
    view->SetRankText(rank);
    view->SetBGFinish();
  } else if (cardCount < AlertCount) {
    view->SetAlertCountText(cardCount);
  } else {
    view->SetCardCountText(cardCount);
  }
  // Added on top of whichever rank or count was chosen, not in place of it.
  if (disconnect) view->SetDisconnect();
}

}  // namespace speed
