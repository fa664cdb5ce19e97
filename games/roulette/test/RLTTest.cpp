/*
 * Sets up a scene for trying the wheel by hand. BuildScene lays out the canvas, the texts and four
 * buttons bound to an RLTTest; Start then loads the font and the colour master, and makes a board
 * through OnClickReset once the master load has ended, well or badly. Plus and minus only change
 * the stored angle, start plays the board to it, and the board's OnDraw writes the resulting
 * item's text.
 */
#include "games/roulette/test/RLTTest.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/ResourceLoader.h"
#include "games/roulette/RLTUnattendedPlay.h"
#include "games/roulette/board/RLTBoardTemplates.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "games/roulette/data/Constants.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/WidgetBuild.h"

namespace roulette {

namespace {
using engine::Color;
namespace build = common::build;

// The label serves as both the node's name and the caption.
engine::ui::Button* TestButton(engine::GameObject* parent, const std::string& label,
                               engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = build::Node(label, parent, position, size);
  return common::shapes::AddButton(go, label, Color::FromRGBA8(0x8A, 0x1C, 0x2B), 44, 6);
}

void BuildScene(engine::Scene& scene) {
  engine::GameObject* root = engine::GameObject::Create("RLTTest", scene);
  // A manager that already exists is kept, so the scene does not add a second singleton.
  if (!RLTGameDataManager::Instance())
    engine::GameObject::Create("RLTGameDataManager", root)->AddComponent<RLTGameDataManager>();
  engine::GameObject* canvas = common::shapes::MakeCanvas(root, "Canvas", 0);
  build::AddImage(build::Stretch("Background", canvas), Color::FromRGBA8(0xFF, 0xF8, 0xEC));
  auto* test = root->AddComponent<RLTTest>();
  test->_boardRoot = build::Node("BoardRoot", canvas, {0, 80}, {1080, 1300});
  test->_resultText = build::AddText(build::Node("Result", canvas, {0, 820}, {1000, 100}), "", 64,
                                     Color::FromRGBA8(0x3A, 0x2A, 0x20));
  test->_angleText = build::AddText(build::Node("Angle", canvas, {0, -640}, {300, 100}), "0", 64,
                                    Color::FromRGBA8(0x3A, 0x2A, 0x20));
  engine::Ref<RLTTest> self(test);
  // Turns a member function into a click handler that does nothing once the test component is
  // gone.
  auto on = [self](void (RLTTest::*f)()) {
    return [self, f] {
      if (self) (self.Get()->*f)();
    };
  };
  // The returned connection is not kept anywhere; Release gives it up, so the handler stays
  // attached after this statement.
  TestButton(canvas, "-", {-260, -640}, {140, 110})
      ->onClick.Connect(on(&RLTTest::OnClickMinus))
      .Release();
  TestButton(canvas, "+", {260, -640}, {140, 110})
      ->onClick.Connect(on(&RLTTest::OnClickPlus))
      .Release();
  TestButton(canvas, "Start", {-220, -800}, {360, 120})
      ->onClick.Connect(on(&RLTTest::OnClickStart))
      .Release();
  TestButton(canvas, "Reset", {220, -800}, {360, 120})
      ->onClick.Connect(on(&RLTTest::OnClickReset))
      .Release();
}
}  // namespace

// Only registers the builder under the scene's name; nothing is created until BuildScene is
// called.
void RLTTest::RegisterScene() { engine::SceneRegistry::Register(SceneName, BuildScene); }

void RLTTest::Start() {
  ShowAngle();
  engine::Ref<RLTTest> self(this);
  // Nothing waits for the font, so the board may be built before it arrives.
  ResourceLoader::LoadAssetAsync<FontAsset>(
      "NotoSansJP-Regular SDF", [](std::shared_ptr<FontAsset> font) {
        if (auto* fonts = common::TMPAssetManager::Instance())
          fonts->SetFontAsset(common::FontAssetType::NotoSansJP_Regular_SDF, std::move(font));
      });
  // Success and failure both end here, a failure with an empty text. The colours are set before
  // OnClickReset, so the new board is built with them in place.
  auto done = [self](const std::string& text) {
    if (!self) return;
    if (RLTGameDataManager* data = RLTGameDataManager::Instance()) data->SetColorMaster(text);
    self->_masterLoaded = true;
    self->OnClickReset();
  };
  ResourceLoader::LoadAssetAsync<TextAsset>(
      "RLTColorData", [done](std::shared_ptr<TextAsset> asset) { done(asset ? asset->text : ""); },
      [done] { done(""); });
}

// The old board is destroyed and its ref emptied before anything can return, so Board() does not
// hand out a stale one.
void RLTTest::OnClickReset() {
  if (_board) engine::Destroy(_board->gameObject());
  _board = nullptr;
  if (!_boardRoot) return;
  engine::GameObject* go = RLTBoardTemplates::BuildBoard(_boardRoot.Get());
  _board = go->GetComponent<RLTRouletteBoard>();
  std::vector<RLTSettingData::ItemData> items;
  const std::vector<std::string> samples = SampleItems();
  for (int32_t id = 1; id <= _itemNum; ++id) {
    // The samples repeat when there are more items than texts: with four samples, id 5 gives (5 -
    // 1) % 4 = 0 and takes the first again. With _itemText "A" the items are A1, A2 and so on.
    std::string text = _itemText.empty() ? samples[static_cast<size_t>(id - 1) % samples.size()]
                                         : _itemText + std::to_string(id);
    items.push_back({id, 1, text, id});
  }
  _board->Init(items);
  engine::Ref<RLTTest> self(this);
  _board->OnDraw = [self](RLTRouletteItem* result, std::function<void()> next) {
    if (self && self->_resultText) self->_resultText->SetText(result ? result->Text() : "");
    // There is no dialog to wait for, so the board goes on at once, even if the test component is
    // gone.
    next();
  };
}

// Stops at 360: from 350 one step reaches it, and further clicks change nothing. A spin in
// progress is not affected, as the angle is read only in OnClickStart.
void RLTTest::OnClickPlus() {
  _angle = std::min(360, _angle + AngleStep);
  ShowAngle();
}

// Stops at 0, so the board is never given a negative angle.
void RLTTest::OnClickMinus() {
  _angle = std::max(0, _angle - AngleStep);
  ShowAngle();
}

// The degrees shown are multiplied by 100 for the board: 90 plays to 9000, while 360 is cut to
// AngleSteps - 1.
void RLTTest::OnClickStart() {
  // 360 degrees is the same place as 0; the drawn range stops short of it.
  if (_board)
    _board->Play(std::min(_angle * 100, Constants::AngleSteps - 1), Constants::SpinTurns,
                 Constants::SpinSeconds);
}

void RLTTest::ShowAngle() {
  if (_angleText) _angleText->SetText(std::to_string(_angle));
}

}  // namespace roulette
