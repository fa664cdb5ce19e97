/*
 * Rebuilds the strip's pictures by drawing a stored history on one canvas, turn after turn. The
 * events are sorted, replayed a frame apart, and the canvas is copied into a turn's picture
 * whenever the next event belongs to another turn. The canvas is activated for the replay and gets
 * its former active state back at the end.
 */
#include "games/loomlet/draw/RestoreDrawing.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/views/PictureBase.h"
#include "games/loomlet/views/PictureManager.h"
#include "ui/canvas/Drawing.h"

namespace loomlet {

namespace {
void CopyInto(int32_t order, Drawing& canvas) {
  GameScene* scene = GameScene::Instance();
  PictureManager* pictures = scene ? scene->_pictureManager.Get() : nullptr;
  PictureBase* picture = pictures ? pictures->GetPicture(order) : nullptr;
  if (picture) picture->SetTexture(canvas.GetTexture());
}
}  // namespace

void RestoreDrawing::Restore(WsLoomletEventDataList events, std::function<void()> onComplete) {
  _routine = StartRoutine(Replay(std::move(events), std::move(onComplete)));
}

engine::Routine RestoreDrawing::Replay(WsLoomletEventDataList list,
                                       std::function<void()> onComplete) {
  engine::Ref<Drawing> canvas = _canvas;
  engine::GameObject* object = canvas ? canvas->gameObject() : nullptr;
  const bool wasActive = object && object->ActiveSelf();
  if (object) object->SetActive(true);
  co_await engine::NextFrame{};
  auto& events = list.loomlet_events;
  // Turns ascend and ids ascend within a turn; the loop relies on this, as it copies and clears at
  // each change of order.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.id < b.id;
  });
  int32_t turn = 0;
  for (const PixelOutDataArray& event : events) {
    // The canvas may be destroyed between frames; the replay then stops, yet onComplete still
    // runs.
    if (!canvas) break;
    // Zero marks that no turn has begun, so the first event causes no copy or clear.
    if (turn == 0) turn = event.order;
    if (event.order != turn) {
      CopyInto(turn, *canvas);
      canvas->Clear();
      turn = event.order;
    }
    canvas->UpdateEvent(event);
    co_await engine::NextFrame{};
  }
  if (canvas) {
    if (turn != 0) CopyInto(turn, *canvas);
    if (object) object->SetActive(wasActive);
    LMGameDataManager* data = LMGameDataManager::Instance();
    const int32_t current = data ? data->CurrentOrder() : 0;
    // With events of turns 1, 1 and 2, a current order of 2 keeps turn 2's strokes, while 3 leaves
    // the canvas blank.
    if (!events.empty() && events.back().order != current) canvas->Clear();
    if (GameScene* scene = GameScene::Instance()) scene->otherCanvasOrder = current;
  }
  if (onComplete) onComplete();
}

}  // namespace loomlet
