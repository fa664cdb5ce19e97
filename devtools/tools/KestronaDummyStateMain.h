#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/data/Constants.h"
#include "frame/bridge/KestronaUnityEnvData.h"
#include "frame/states/StateBase.h"
#include "frame/scenes/Template.h"
#include "server/NetChatGroupData.h"
#include "server/NetChatGroupRoomData.h"
#include "server/NetUserListDataArray.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui
namespace common::ui::dialog {
class DialogDummyWarning;
}
class KestronaDummyAppItem;
class KestronaDummyRoomItem;

// The harness's one screen: it plays the host's part against the game server (reset, chat
// groups, join a group's first room and its running session, create a session as owner or
// join as another player) and then hands over to the frame's normal start-up.
class KestronaDummyStateMain : public StateBase {
 public:
  using ApplicationID = common::Constants::ApplicationID;

  static constexpr const char* kNoRoomMessage = "参加可能なルームがありません";
  static constexpr const char* kTooFewMembersMessage = "ルーム参加者が足りません";
  static constexpr const char* kCreateSessionFailedMessage = "ルームセッション生成に失敗しました";
  // Logged, with who and where, when the harness hands over to the frame's start-up.
  static constexpr const char* kHandOverMessage = "KestronaDummy: Entry.StartUp";

  void setApplication(ApplicationID appID);
  void joinRoom(KestronaDummyRoomItem* item);
  void OnClickOwner();
  void OnClickOther();
  void OnClickLeaveRoom() { leaveRoom(); }
  void leaveRoom();
  void createRooms(std::function<void()> onComplete);
  void changeScene();
  void OnStartAnimationComplete() override;

  bool IsBusy() const { return _isBusy; }
  int GroupID() const { return _groupID; }
  const std::vector<int32_t>& UserIDs() const { return _userIDs; }
  std::vector<KestronaDummyAppItem*> AppList() const;
  std::vector<KestronaDummyRoomItem*> RoomList() const;
  const KestronaUnityEnvDummyPlayerData& PlayerData() const { return _playerData; }
  // The warning dialog while it is shown and not yet closing, else null.
  common::ui::dialog::DialogDummyWarning* Warning() const;

  // Set by the scene's builder before the state wakes.
  engine::Ref<engine::ui::Text> _titleText;
  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::GameObject> _appContentRoot;
  TemplatePtr _appItemPrefab;
  engine::Ref<engine::ui::ScrollRect> _appScrollBar;
  engine::Ref<engine::GameObject> _roomContentRoot;
  TemplatePtr _roomItemPrefab;
  engine::Ref<engine::GameObject> _buttonRootObject;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  using StartUpData = common::ApplicationStartUpDataSO::ApplicationStartUpData;

  void firstRun();
  static void handOver();
  const StartUpData* getCurrentApplicationData() const;
  void openWarning(const std::string& text, std::function<void()> onComplete);
  void clearBusy() { _isBusy = false; }
  engine::Routine createRoomRoutine(std::function<void()> onComplete);
  engine::Routine joinRoomRoutine(engine::Ref<KestronaDummyRoomItem> item);
  engine::Routine startRoutine(bool isOwner);
  static void DestroyChildren(engine::GameObject* root);

  bool _isBusy = false;
  bool _firstRunDone = false;
  KestronaUnityEnvDummyPlayerData _playerData;
  bool _hasPlayer = false;
  int _groupID = -1;
  std::vector<int32_t> _userIDs;
  std::vector<engine::Ref<KestronaDummyAppItem>> _appList;
  std::vector<engine::Ref<KestronaDummyRoomItem>> _roomList;
  std::optional<common::ApplicationStartUpDataSO> _startUpSO;
  engine::Ref<common::ui::dialog::DialogDummyWarning> _warning;
};
