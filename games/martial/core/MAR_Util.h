#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "frame/data/Constants.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomValue.h"

namespace martial {

// Martial's one facade over its three environments: online in a realtime room, inside the host
// without a connection, and offline with the dummy players. Who plays, who decides, names and
// icons, matchmaking, the room's relays, networked objects, and the shared numbers and texts.
class MAR_Util : public SingletonMonoBehaviour<MAR_Util> {
 public:
  static constexpr int kFirstManualViewId = 10;
  // Icons from peers and layouts from tables are bounded, so a bad source cannot swell memory.
  static constexpr std::size_t kMaxIconBytes = 1 << 20;
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  // Martial's room keys are the master's, except each player's own barrier flag ("don" + its
  // actor number) and every client's hit points.
  static constexpr const char* kOpenPropertyPrefix = "php";
  static constexpr const char* kOwnPropertyPrefix = "don";

  engine::Event<> OnMatchingListener;
  engine::Event<const platform::RoomPlayer&> OnPlayerEnteredRoomListener;
  engine::Event<const platform::RoomPlayer&> OnPlayerLeftRoomListener;
  engine::Event<const platform::RoomPlayer&> OnMasterClientSwitchedListener;
  engine::Event<> OnJoinedLobbyListener;
  engine::Event<> OnStartMatchingListener;

  // Environment and identity.
  static bool IsKestrona();
  static bool IsPhoton();
  static bool UseNetwork();
  void SetUseNetwork(bool on) { _useNetwork = on; }
  static bool IsMasterClient();
  static bool IsObserver();
  static bool IsDebug();
  static int GetPlayerCount();
  static std::vector<int> GetActorNumbers();
  static int GetLocalActorNumber();
  static std::string GetPlayerNickName(int actor);
  engine::render::SpritePtr GetPlayerIcon(int actor) const;
  static std::string GetPhotonUserId(int actor);

  // Host session.
  static int GetKestronaPlayerCount();
  static int32_t GetLocalKestronaUserId();
  static std::vector<int32_t> GetKestronaUserIds();
  static std::string GetPlayerNickNameByKestronaUserId(int32_t userId);
  static engine::render::SpritePtr GetPlayerIconByKestronaUserId(int32_t userId);
  static std::string GetLocalPlayerIconUrl();

  // Icons. Only addresses on the environment's image origins are fetched, at most
  // kMaxIconBytes; anything else caches nothing. completedAction runs once either way.
  void LoadPlayerIcon(int actor, const std::string& url, std::function<void()> completedAction);
  void ClearLoadedPlayerIcons();
  std::size_t LoadedPlayerIconCount() const { return _actorPlayerIconDictionary.size(); }

  // Room events and matchmaking.
  void Init();
  static void Connect();
  void StartMatching(common::Constants::MatchingGameResult recentGameResult);
  static void CancelMatching();
  static void NetworkReady();
  static bool IsAllReadyUsers();

  // Networked objects.
  void Reset() { _manualViewId = kFirstManualViewId; }
  int ManualViewId() const { return _manualViewId; }
  // Online on the master, a room object made on every client from the template's name (the
  // parent unused); otherwise the template under parent, its view numbered from 10.
  engine::GameObject* InstantiateObject(const std::string& templateName, engine::GameObject* parent,
                                        engine::Vec2 position,
                                        platform::RoomValue::Array data = {});
  template <class T>
  T* Instantiate(const std::string& templateName, engine::GameObject* parent, engine::Vec2 position,
                 platform::RoomValue::Array data = {}) {
    engine::GameObject* object = InstantiateObject(templateName, parent, position, std::move(data));
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Numbers and text.
  static int ToHInt(float x);
  static float FromHInt(int n);
  static int GetAngle(engine::Vec2 from, engine::Vec2 to);
  static engine::Vec2 GetCirclePosition(int angle, float radius);
  static engine::Vec2 GetCirclePosition(int angle, float radiusX, float radiusY);
  // Fisher-Yates from the end. Not shared between clients: shuffle on the master, send results.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 1;) {
      std::size_t j = RandomIndex(i + 1);
      std::swap(list[i], list[j]);
    }
  }
  // Draws of the world's random shapes (stage fill, angles, sounds), from Shuffle's generator.
  static int RandomRange(int min, int maxInclusive);
  static float RandomRange(float min, float max);
  // Seeds the generator Shuffle draws from (tests and replays).
  static void SetRandomSeed(uint32_t seed);
  static std::string GetJsonText(const std::string& text, bool isList);
  // UTF-8 text as one gzip member in standard Base64.
  static std::string Compress(const std::string& text);
  // Nothing (and an error line) for text that is not Base64, not one gzip member, or that
  // inflates past kMaxTextBytes.
  static std::optional<std::string> Decompress(const std::string& text);

 protected:
  void OnDestroy() override;

 private:
  static std::size_t RandomIndex(std::size_t bound);
  void Relay();

  int _manualViewId = 0;
  bool _useNetwork = true;
  bool _bound = false;
  std::map<int, engine::render::SpritePtr> _actorPlayerIconDictionary;
  std::vector<engine::Connection> _connections;
};

}  // namespace martial
