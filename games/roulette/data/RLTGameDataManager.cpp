/*
 * Holds the one copy of the game state and tells listeners about changes to its items or to the
 * whole. The state is absent until Initialize, AddItem or SetGameData creates it, and the other
 * calls cope with that. Changes are stored first and announced afterwards with a copy, so a
 * listener sees the new state and may change it again.
 */
#include "games/roulette/data/RLTGameDataManager.h"

#include <algorithm>

#include "games/roulette/data/RLTColorData.h"

namespace roulette {

namespace {
// Items returns a reference, so the empty case needs a list that outlives the call.
const std::vector<RLTSettingData::ItemData> kNoItems;
}  // namespace

void RLTGameDataManager::Initialize() {
  // A second call, or one after a state was received, keeps what is there.
  if (_gameData) return;
  _gameData.emplace();
  AddItem(NextItemID(), "", 1);
}

void RLTGameDataManager::RaiseIncrementID(int32_t id) {
  // Only rises, so an id received from elsewhere is never handed out again.
  _incrementID = std::max(_incrementID, id);
}

// The pointer leads into the vector, so adding or removing an item can leave it dangling; use it
// before the list changes.
RLTGameDataManager::ItemData* RLTGameDataManager::FindItem(int32_t id) {
  if (!_gameData) return nullptr;
  auto& items = _gameData->_settingData.items;
  auto it =
      std::find_if(items.begin(), items.end(), [id](const ItemData& i) { return i.id == id; });
  return it == items.end() ? nullptr : &*it;
}

const RLTGameDataManager::ItemData* RLTGameDataManager::GetItemData(int32_t id) const {
  return const_cast<RLTGameDataManager*>(this)->FindItem(id);
}

const std::vector<RLTSettingData::ItemData>& RLTGameDataManager::Items() const {
  return _gameData ? _gameData->_settingData.items : kNoItems;
}

void RLTGameDataManager::AddItem(int32_t id, const std::string& text, int32_t ratio) {
  if (!_gameData) _gameData.emplace();
  // A known id keeps its stored text and ratio: the new values are dropped, and the item listener
  // hears of the existing item instead of the add listener.
  if (const ItemData* existing = FindItem(id)) {
    // A listener may change the list, which would invalidate a reference into it.
    ItemData copy = *existing;
    _onItemListener.Invoke(copy);
    return;
  }
  RaiseIncrementID(id);
  ItemData item{id, ValidRatio(ratio), text, ColorIDOf(id)};
  _gameData->_settingData.items.push_back(item);
  _onAddListener.Invoke(item);
}

void RLTGameDataManager::RemoveItem(int32_t id) {
  if (!_gameData) return;
  auto& items = _gameData->_settingData.items;
  auto it =
      std::find_if(items.begin(), items.end(), [id](const ItemData& i) { return i.id == id; });
  if (it == items.end()) return;
  // Copied before the erase, which invalidates the iterator the listener's value comes from.
  ItemData removed = *it;
  items.erase(it);
  _onRemoveListener.Invoke(removed);
}

void RLTGameDataManager::SetItemData(const ItemData& item) {
  ItemData* stored = FindItem(item.id);
  if (!stored) {
    // On this path the colour is derived from the id and item.colorID is not used; an item already
    // stored takes it over.
    AddItem(item.id, item.text, item.ratio);
    return;
  }
  stored->text = item.text;
  stored->ratio = ValidRatio(item.ratio);
  stored->colorID = item.colorID;
  ItemData copy = *stored;
  _onItemListener.Invoke(copy);
}

void RLTGameDataManager::SetGameData(std::string_view json) {
  if (json.empty()) return;
  auto data = RLTGameData::FromJson(json);
  // Text that does not parse leaves the current state untouched.
  if (!data) return;
  // Ratios are put right and ids counted before the new state replaces the old, so later new items
  // do not clash with received ones.
  for (auto& item : data->_settingData.items) {
    item.ratio = ValidRatio(item.ratio);
    RaiseIncrementID(item.id);
  }
  _gameData = std::move(*data);
  RLTGameData copy = *_gameData;
  _onUpdateListener.Invoke(copy);
}

// This setter and the two after it notify no listener, and do nothing while there is no state.
void RLTGameDataManager::SetRouletteResultID(int32_t id) {
  if (_gameData) _gameData->_rouletteResultID = id;
}

void RLTGameDataManager::SetRouletteAngle(int32_t angle) {
  if (_gameData) _gameData->_rouletteAngle = angle;
}

void RLTGameDataManager::SetCurrentState(std::string_view name) {
  if (_gameData) _gameData->_currentState = std::string(name);
}

void RLTGameDataManager::SetColorMaster(std::string_view json) {
  for (const auto& entry : RLTColorData::FromJson(json).data)
    _colors.emplace(entry.id, entry.GetColor());  // an id already in the table stays
}

engine::Color RLTGameDataManager::GetColor(int32_t colorID) const {
  // An unknown id gives black, just as an unreadable colour text does.
  auto it = _colors.find(colorID);
  return it == _colors.end() ? engine::Color::Black() : it->second;
}

}  // namespace roulette
