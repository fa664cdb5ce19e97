#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/roulette/data/RLTGameData.h"

namespace roulette {

// The resident holder of the roulette's record. The owner changes it through its own edit
// flows once the server accepted them; a guest from the owner's relayed messages.
class RLTGameDataManager : public SingletonMonoBehaviour<RLTGameDataManager> {
 public:
  using ItemData = RLTSettingData::ItemData;
  static constexpr int32_t ItemMax = 100;
  static constexpr int32_t ColorCount = 100;

  engine::Event<const RLTGameData&> _onUpdateListener;
  engine::Event<const ItemData&> _onItemListener;
  engine::Event<const ItemData&> _onAddListener;
  engine::Event<const ItemData&> _onRemoveListener;

  // Makes the record with one empty item, once.
  void Initialize();
  // Appends an item; an id that exists only refreshes that item's views.
  void AddItem(int32_t id, const std::string& text, int32_t ratio);
  void RemoveItem(int32_t id);
  // Overwrites the item with the same id, or adds it when there is none.
  void SetItemData(const ItemData& item);
  // Replaces the record from its JSON; an empty or unreadable text changes nothing.
  void SetGameData(std::string_view json);
  const ItemData* GetItemData(int32_t id) const;

  void SetColorMaster(std::string_view json);
  engine::Color GetColor(int32_t colorID) const;

  bool IsGameDataCreated() const { return _gameData.has_value(); }
  const RLTGameData* GameData() const { return _gameData ? &*_gameData : nullptr; }
  const RLTSettingData* SettingData() const {
    return _gameData ? &_gameData->_settingData : nullptr;
  }
  // The items; empty without a record.
  const std::vector<ItemData>& Items() const;
  int32_t RouletteResultID() const { return _gameData ? _gameData->_rouletteResultID : 0; }
  void SetRouletteResultID(int32_t id);
  int32_t RouletteAngle() const { return _gameData ? _gameData->_rouletteAngle : 0; }
  void SetRouletteAngle(int32_t angle);
  std::string CurrentState() const { return _gameData ? _gameData->_currentState : std::string(); }
  void SetCurrentState(std::string_view name);
  int32_t IncrementID() const { return _incrementID; }
  int32_t NextItemID() const { return _incrementID + 1; }
  std::string GameDataJson() const { return _gameData ? _gameData->ToJson() : std::string(); }

  // A weight below 1 would leave an empty or undefined sector.
  static int32_t ValidRatio(int32_t ratio) { return ratio < 1 ? 1 : ratio; }
  static int32_t ColorIDOf(int32_t id) { return id % ColorCount; }

 private:
  ItemData* FindItem(int32_t id);
  void RaiseIncrementID(int32_t id);

  std::optional<RLTGameData> _gameData;
  int32_t _incrementID = 0;
  std::map<int32_t, engine::Color> _colors;
};

}  // namespace roulette
