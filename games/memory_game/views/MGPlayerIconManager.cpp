/*
 * Keeps one icon per user and mirrors the live game record onto them. The first Init subscribes to
 * record changes, fixes the player count that selects the layout and creates the icons; later
 * records that carry a ready list go to updateIcons, which adds missing icons and refreshes the
 * turn frames, disconnect marks and banner texts. Scores are refreshed by separate calls, and so
 * is the visibility of the banner's root.
 */
#include "games/memory_game/views/MGPlayerIconManager.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/AssetManager.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "server/UserDataManager.h"
#include "ui/text/TranslationManager.h"

namespace memorygame {

void MGPlayerIconManager::Init(const std::vector<int32_t>& userIDs) {
  // Later calls skip the whole setup, whatever list they pass, and just hide the turn banner.
  if (!_initialized) {
    if (MGGameDataManager* data = MGGameDataManager::Instance())
      _recordConnection = data->UpdateGameDataListener().Connect(
          [self = engine::Ref<MGPlayerIconManager>(this)](const MemoryGameData& record) {
            if (self) self->onChangeGameData(record);
          });
    // This must be set before updateIcons, because AddIcon picks the layout from it: at 0 the
    // layout index would be -2 and no icon would be made.
    _playerNum = static_cast<int>(userIDs.size());
    updateIcons(userIDs);
    UpdateScores();
    _initialized = true;
  }
  HideTurnInfo();
}

void MGPlayerIconManager::onChangeGameData(const MemoryGameData& record) {
  // A record without a ready list leaves icons, turn frames and banner as they were.
  if (record.ready_user_ids) updateIcons(*record.ready_user_ids);
}

void MGPlayerIconManager::updateIcons(const std::vector<int32_t>& userIDs) {
  MGGameDataManager* data = MGGameDataManager::Instance();
  int32_t current = data ? data->CurrentOrderUserID() : 0;
  for (int32_t id : userIDs) {
    if (!GetIcon(id)) AddIcon(id);
    // Id 0 means nobody, and the current id is also 0 when there is no data; without the first
    // test a user id of 0 would match it and be given the turn.
    UpdateTurn(id, id != 0 && id == current, data && data->IsLeaveUser(id));
  }
  updateTurnText();
}

void MGPlayerIconManager::AddIcon(int32_t userID) {
  // Four players use index 2. One player gives -1, which has to be rejected before the cast to
  // size_t.
  int layout = _playerNum - 2;
  if (layout < 0 || layout >= static_cast<int>(_iconRoots.size())) return;
  engine::GameObject* root = _iconRoots[static_cast<size_t>(layout)].Get();
  if (!root) return;
  // The builder leaves the layouts switched off, so adding an icon also turns on the matching one
  // and turns off the rest.
  for (size_t i = 0; i < _iconRoots.size(); ++i)
    if (_iconRoots[i]) _iconRoots[i]->SetActive(static_cast<int>(i) == layout);
  engine::GameObject* icons = root->Find("Icons");
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(IconTemplate, icons ? icons : root);
  auto* icon = go ? go->GetComponent<MGPlayerIcon>() : nullptr;
  if (!icon) return;
  icon->Init(userID, common::UserDataManager::UserID() == userID);
  _iconDict[userID] = icon;
}

void MGPlayerIconManager::UpdateTurn(int32_t userID, bool turn, bool disconnect) {
  MGPlayerIcon* icon = GetIcon(userID);
  if (!icon) return;
  if (turn)
    icon->SetTurn();
  else
    icon->ResetTurn();
  if (disconnect)
    icon->SetDisconnect();
  else
    icon->ResetDisconnect();
}

void MGPlayerIconManager::updateTurnText() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  int32_t current = data ? data->CurrentOrderUserID() : 0;
  // The parent is the banner's panel, so switching it hides the background along with the words.
  engine::GameObject* mine = _myTurnText ? _myTurnText->gameObject()->Parent() : nullptr;
  engine::GameObject* other = _otherTurnText ? _otherTurnText->gameObject()->Parent() : nullptr;
  // A turn order past the ready list names nobody: no banner at all.
  bool myTurn = current != 0 && common::UserDataManager::UserID() == current;
  if (mine) mine->SetActive(myTurn);
  if (other) other->SetActive(current != 0 && !myTurn);
  // The local player's banner has a fixed text set when it was built; only the other one needs a
  // name filled in.
  if (current == 0 || myTurn || !_otherTurnText) return;
  auto* users = common::UserDataManager::Instance();
  std::string name = users ? users->GetPlayerName(current) : std::string();
  auto* translations = common::TranslationManager::Instance();
  _otherTurnText->SetText(translations ? translations->GetTranslation("common_userTurn", {name})
                                       : name);
}

void MGPlayerIconManager::ShowTurnInfo() {
  if (_turnRootObj) _turnRootObj->SetActive(true);
}

void MGPlayerIconManager::HideTurnInfo() {
  if (_turnRootObj) _turnRootObj->SetActive(false);
}

bool MGPlayerIconManager::IsTurnInfoShown() const {
  return _turnRootObj && _turnRootObj->ActiveSelf();
}

void MGPlayerIconManager::UpdateScore(int32_t userID, int score) {
  if (MGPlayerIcon* icon = GetIcon(userID)) icon->SetScore(score);
}

void MGPlayerIconManager::UpdateScores() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (!data) return;
  // A user whose icon is gone can still have an entry here, hence the test.
  for (const auto& [id, icon] : _iconDict)
    if (icon) icon->SetScore(data->GetAcquiredCardNum(id));
}

MGPlayerIcon* MGPlayerIconManager::GetIcon(int32_t userID) const {
  auto it = _iconDict.find(userID);
  return it == _iconDict.end() ? nullptr : it->second.Get();
}

engine::Vec3 MGPlayerIconManager::GetIconScreenPosition(int32_t userID) const {
  MGPlayerIcon* icon = GetIcon(userID);
  if (!icon) return {};
  // The icon row lays itself out when it is drawn: lay it out now to read the icon's place.
  if (auto* row = engine::ui::RectTransform::Of(icon->gameObject()->Parent()))
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // The row rebuild comes first because it decides where the icon stands; this then refreshes the
  // icon's own rect before its position is read.
  if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject()))
    rect->ForceUpdateRectTransforms();
  return icon->gameObject()->transform().Position();
}

engine::Vec3 MGPlayerIconManager::GetIconWorldPosition(int32_t userID, engine::render::Camera*,
                                                       float) const {
  // The effect layer shares the screen space of the UI canvases, so no camera maps between them.
  return GetIconScreenPosition(userID);
}

// Record changes must stop reaching the manager once it is being destroyed.
void MGPlayerIconManager::OnDestroy() { _recordConnection.Disconnect(); }

}  // namespace memorygame
