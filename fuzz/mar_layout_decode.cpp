// Martial stage layouts from any text: decompressed, split and parsed as the stage builder
// reads them, through the layout tool, whose readable lines must give the records back, and
// built by the stage builder on a headless world with the world's own templates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "devtools/martial/MAR_LayoutTool.h"
#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace {

// Builds the records as one round's stage for four roles, runs a few frames and takes it down.
void BuildStage(FuzzWorld& fuzz, const std::string& records, size_t size) {
  using martial::MAR_GameController;
  auto* root = engine::GameObject::Create("MAR_Util");
  auto* util = root->AddComponent<martial::MAR_Util>();
  root->AddComponent<martial::MAR_DummyPlayerManager>();
  engine::GameObject* world =
      common::AssetManager::InstantiateByName(martial::MAR_WorldAssets::GameController, nullptr);
  auto* gc = world ? world->GetComponent<MAR_GameController>() : nullptr;
  if (!gc || !gc->stage) std::abort();
  gc->stage->stageDataList.list = {{1, martial::MAR_Util::Compress(records)}};
  for (uint8_t r = 0; r < 4; ++r) gc->AddRole(r, static_cast<uint8_t>(r + 1), {r + 1});
  gc->stage->Init(gc, util);
  martial::MAR_RuleData rule;
  const int types[] = {MAR_GameController::RuleTypeGetStars, MAR_GameController::RuleTypeGetStarL,
                       MAR_GameController::RuleTypeSurvival};
  rule.type = types[size % 3];
  rule.stageId = 1;
  rule.randomObjectIds = {10, 100, 101, 102, 103, 12};
  gc->Standby(&rule, {0, 1, 2, 3});
  gc->Go();
  for (int f = 0; f < 3; ++f) fuzz.Frame();
  gc->Finish();
  gc->Clear();
  engine::Destroy(world);
  engine::Destroy(root);
  fuzz.Frame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzWorld* fuzz = new FuzzWorld();
  static const bool registered = [] {
    martial::MAR_WorldAssets::Register();
    return true;
  }();
  (void)registered;
  engine::World::Scope scope(fuzz->world);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  using martial::MAR_LayoutTool;
  using martial::MAR_StageObjectData;
  // The same bytes as a compressed layout, as record text, and as the tool's lines.
  std::string text(input);
  if (auto records = martial::MAR_Util::Decompress(text)) text = *records;
  for (const MAR_StageObjectData& d : MAR_StageObjectData::ParseList(text)) {
    (void)d.Position();
    (void)d.Size();
    (void)d.Scale();
  }
  auto lines = MAR_LayoutTool::DecodeRecords(text);
  if (lines.ok) {
    auto back = MAR_LayoutTool::EncodeRecords(lines.text);
    if (!back.ok || back.text != text) std::abort();
  }
  BuildStage(*fuzz, text, size);
  auto encoded = MAR_LayoutTool::EncodeRecords(input);
  if (encoded.ok) {
    auto again = MAR_LayoutTool::DecodeRecords(encoded.text);
    if (!again.ok) std::abort();
  }
  return 0;
}
