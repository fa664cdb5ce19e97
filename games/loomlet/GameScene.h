#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateBase.h"
#include "games/loomlet/data/Constants.h"
#include "games/loomlet/data/LMRecords.h"

class Drawing;
namespace common {
class ShareController;
}
namespace engine::ui {
class RawImage;
}

namespace loomlet {

class LMGameDataManager;
class PictureManager;
class RestoreDrawing;

// The root of the word-chain scene: holds the live record, answers whose turn it is, keeps the
// watchers' queue of drawing events, builds the picture strip and is the one place where
// pushes change the game's course.
class GameScene : public MySceneBase<GameScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  using UpdateEvent = engine::Event<NetworkDataType, const StartGameData&>;

  // The states, the strip, the canvases and the replay, set by the scene builder.
  engine::Ref<StateBase> _titleLoading, _prepare, _loadingDrawer, _main, _inputText, _wait, _result;
  engine::Ref<PictureManager> _pictureManager;
  engine::Ref<RestoreDrawing> _restore;
  // The drawer's canvas and the watcher's (the history replay draws there too).
  engine::Ref<Drawing> _userCanvas;
  engine::Ref<Drawing> _otherCanvas;
  // Redraws a past turn's picture when one of its events comes late.
  engine::Ref<Drawing> _lateCanvas;
  engine::Ref<common::ShareController> _share;
  // A turn this long over with no record that moves it on reads the record again once.
  static constexpr int64_t StaleTurnMS = 2000;

  // The turn whose strokes the watcher's canvas holds (0: none).
  int32_t otherCanvasOrder = 0;
  // Clears the watcher's canvas unless it holds the current turn.
  void PrepareOtherCanvas();
  // Drawing milliseconds the drawer used in the current turn.
  int drawLossTimeMS = 0;
  std::deque<WsRawData> WsDataQueue;

  static LMGameDataManager* GDMgr();

  const WsLoomletCreatedData* LoomletCreateData() const;
  const StartGameData* LoomLet() const;
  int32_t CurrentOrder() const;
  const GameOrderData* GetOrderData(int32_t order) const;
  const GameOrderData* GetCurrentOrderData() const { return GetOrderData(CurrentOrder()); }
  int32_t SenderUserID() const;
  int32_t NextUserID() const;
  bool IsSender() const;
  bool IsNextSender() const;
  int64_t LimitTimeMS() const;
  engine::render::SpritePtr GetUserIamge(int32_t userID) const;

  // The state the current record shows.
  StateBase* GetState() const;
  void ChangeTo(StateBase* state);
  bool IsCurrent(const engine::Ref<StateBase>& state) const;

  void InitPicture(bool force);
  bool PicturesBuilt() const { return _picturesBuilt; }
  void UpdateChatGroupRoomSessionID();
  // Merges a history reply; with restore, replays its events, then calls onComplete.
  void SetLoomLetHistory(const std::string& json, bool restore, std::function<void()> onComplete);
  void GetLoomLetHistory();
  void SetPictureTexture(const engine::render::TexturePtr& texture);
  void SetCurrentPictureCenter();
  void LoadUsersImage();
  void OnClickHelpButton();

  UpdateEvent& UpdateListener() { return _updateListener; }

  void ReceiveListener(NetworkDataType type, const std::string& message);
  // A watcher's frame: applies the queued drawing events of the current turn to the watcher's
  // canvas and picture, and late ones of past turns to their own pictures.
  void ApplyWsData();
  // Reads the history again after a lost socket or a return, applies the current turn's
  // events the canvas lacks, and follows the record when the turn moved on meanwhile.
  void Resync();
  // Events seen of one turn, by id: a late event redraws its turn from these.
  const std::map<int32_t, PixelOutDataArray>* TurnEvents(int32_t order) const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t _staleResyncOrder = -1;
  void Remember(const PixelOutDataArray& event);
  void RedrawPastTurn(int32_t order);
  void FollowRecord(int32_t previousOrder);

  bool _picturesBuilt = false;
  UpdateEvent _updateListener;
  engine::Connection _receiveConnection;
  engine::Connection _resyncConnection;
  engine::Connection _pictureConnection;
  std::map<int32_t, std::map<int32_t, PixelOutDataArray>> _turnEvents;
};

}  // namespace loomlet
