/*
 * Plays one seat without a person, one small step per call. PlayUnattended sees which state is
 * current, counts the calls since it appeared, and starts the game, draws a circle or types a name
 * once enough have passed. The count, the last state and the next word live in one static record
 * that lasts between calls, so it should be called once a frame.
 */
#include "games/loomlet/LMUnattendedPlay.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "frame/states/StateManager.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/LMSender.h"
#include "games/loomlet/flow/LMStates.h"
#include "games/loomlet/views/LMPanels.h"
#include "server/UserDataManager.h"
#include "ui/canvas/Drawing.h"
#include "ui/kana/KeyData.h"
#include "ui/kana/OutputTextField.h"

namespace loomlet {

namespace {

// Frames a screen is up before a hand would act.
constexpr int kFramesBeforePress = 30;
// One full circle is spread over this many samples, one per frame.
constexpr int kStrokeFrames = 45;

// Words a player might draw, in plain kana.
const char* const kWords[] = {"りんご",   "ごりら", "らっぱ", "ぱんだ", "だるま", "まくら",
                              "らいおん", "すいか", "かめ",   "めがね", "ねこ",   "こま"};

// The state pointer is only compared to notice a change, never followed. The word counter is not
// reset with the frames, so successive names differ until the list wraps.
struct Unattended {
  int frames = 0;
  StateBase* state = nullptr;
  int word = 0;
};

Unattended& Me() {
  static Unattended me;
  return me;
}

// The radius depends on the turn, from 80 to 160. Turn 1 gives 100, so its frame 0 is the point
// (356, 256).
void Draw(GameScene& scene, int frame) {
  Drawing* canvas = scene._userCanvas.Get();
  LMSender* sender = LMSender::Instance();
  if (!canvas || !sender) return;
  PixelData sample{-1, -1};
  if (frame < kStrokeFrames) {
    const float t = static_cast<float>(frame) / kStrokeFrames * 6.2831f;
    const float r = 80 + 20 * static_cast<float>(scene.CurrentOrder() % 5);
    sample = {256 + static_cast<int>(r * std::cos(t)), 256 + static_cast<int>(r * std::sin(t))};
  }
  // Sender and canvas get the same sample, so what is sent matches what is shown here. After the
  // circle it stays at {-1, -1}.
  sender->AddData(scene.CurrentOrder(), sample);
  canvas->UpdatePixel(sample);
}

}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  GameScene* scene = GameScene::Instance();
  StateManager* states = StateManager::Instance();
  if (!scene || !states) return false;
  Unattended& me = Me();
  StateBase* now = states->CurrentState();
  if (now != me.state) {
    me.state = now;
    me.frames = 0;
  }
  // Counted from 0 on the first call in a new state.
  const int frame = me.frames++;
  if (auto* prepare = dynamic_cast<GameStatePrepare*>(now)) {
    if (!common::UserDataManager::IsOwner() || prepare->Started() || frame < kFramesBeforePress)
      return false;
    // A missing or non-positive rule leaves the number of turns as it is; a larger one is capped
    // at MaxQuestion().
    if (LMGameDataManager* data = LMGameDataManager::Instance())
      if (!rules.empty() && rules[0] > 0)
        data->SetQuestionNum(std::min(rules[0], ModeRuleSetting::MaxQuestion()));
    prepare->OnClickStartGame();
  } else if (auto* main = dynamic_cast<GameStateMain*>(now)) {
    if (frame < kFramesBeforePress) return false;
    Draw(*scene, frame - kFramesBeforePress);
    // First true at frame 86: 30 of waiting, then more than 55 of drawing, which leaves a few
    // empty samples after the circle.
    if (frame - kFramesBeforePress > kStrokeFrames + 10) main->OnClickDone();
  } else if (auto* input = dynamic_cast<GameStateInputText*>(now)) {
    DrawingName* panel = input->Panel();
    // Tests for exactly one frame, so the word is not typed again while the panel stays open.
    if (!panel || frame != kFramesBeforePress || !panel->_outputTextField) return false;
    const std::string word = kWords[me.word++ % (sizeof kWords / sizeof kWords[0])];
    // The text field takes keys, so the word is fed one character at a time, split by code point
    // because each kana is several bytes in UTF-8.
    for (char32_t c : engine::text::DecodeUtf8(word)) {
      KeyData key;
      key._default = engine::text::EncodeUtf8(std::u32string(1, c));
      panel->_outputTextField->SetOutputText(key);
    }
    engine::Log::Info("kestrona-player: word " + word);
    panel->OnClickDone();
  } else if (dynamic_cast<GameStateResult*>(now)) {
    return frame > kFramesBeforePress;
  }
  return false;
}

int Progress() {
  GameScene* scene = GameScene::Instance();
  return scene ? scene->CurrentOrder() : 0;
}

}  // namespace loomlet
