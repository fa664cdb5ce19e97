#pragma once
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Json.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace common {

// Scene-singleton holder of a game's live record (never missing), overwritten in place from
// the JSON the server sends, with one update listener list. T derives from GameDataBase<T>;
// U is the holder type itself.
template <class T, class U>
class GameDataManagerBase : public SingletonMonoBehaviour<U> {
 public:
  engine::Event<const T&>& UpdateGameDataListener() { return _updateGameDataListener; }
  const T& GameData() const { return _gameData; }

  bool IsAllReadyUsers() const { return _gameData.IsAllReadyUsers(); }
  // The local user's own id, not the observer's seat.
  bool IsReadyYourself() const { return _gameData.IsReadyUser(UserDataManager::UserID()); }
  std::vector<int32_t> NotReadyUsers() const { return _gameData.NotReadyUsers(); }
  bool IsLeaveUser(int32_t userID) const { return _gameData.IsLeaveUser(userID); }

  void SendUpdatedGameData() { _updateGameDataListener(_gameData); }
  void ClearGameData() { _gameData = T{}; }

  // The setter every game's holder shares: the member named `key` of the JSON text
  // overwrites the record, and the listeners are told. False (nothing changed) for an empty
  // text, one without that member, or one that is refused.
  bool SetGameDataByKey(std::string_view json, std::string_view key) {
    if (json.empty()) return false;
    std::optional<nlohmann::json> parsed;
    const nlohmann::json* value = Receiver::DispatchedJson(json);
    if (!value) {
      parsed = engine::json::Parse(json);
      if (!parsed) return false;
      value = &*parsed;
    }
    if (!value->is_object()) return false;
    auto it = value->find(key);
    if (it == value->end()) return false;
    if (!FromJsonOverwrite(*it)) return false;
    SendUpdatedGameData();
    return true;
  }

 protected:
  // Members present replace the fields of the same name; absent ones keep their values; a
  // member of the wrong type keeps its field. False, and nothing changed, for a text that is
  // not a JSON object.
  virtual bool FromJsonOverwrite(std::string_view json) {
    auto parsed = engine::json::Parse(json);
    if (!parsed) return false;
    return FromJsonOverwrite(*parsed);
  }
  virtual bool FromJsonOverwrite(const nlohmann::json& value) {
    if (!value.is_object()) return false;
    T next = _gameData;
    try {
      from_json(value, next);
    } catch (const std::exception&) {
      return false;
    }
    _gameData = std::move(next);
    return true;
  }

  engine::Event<const T&> _updateGameDataListener;
  T _gameData{};
};

}  // namespace common
