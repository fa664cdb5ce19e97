/*
 * Builds a test scene whose one button draws random genres and shows how often each came up. Awake
 * adds the data managers where no instance exists, Start requests the master asset unless its data
 * is there, and a press reads both. The load finishes in a callback, so a press can come before
 * the master's data.
 */
#include "devtools/tools/testscenes/ZBKTest.h"

#include <string>

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/ResourceLoader.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"

namespace devtools {

using zorbek::ZBKGameDataManager;
using zorbek::ZBKMasterDataManager;

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  engine::GameObject* canvas = Stage(scene, "ZBKTest", "Random genre");
  auto* test = canvas->AddComponent<ZBKTest>();
  test->_resultText = Line(canvas, "Result", {0, 200}, {960, 900}, 40);
  Button(canvas, "RandomGenreTest", {0, -700}, test, [](ZBKTest& t) { t.RandomGenreTest(); },
         {620, 120});
}

}  // namespace

void ZBKTest::Register() {
  engine::SceneRegistry::Register(std::string(kZBKTestSceneName), BuildScene);
}

void ZBKTest::Awake() {
  // A scene opened on its own has neither the record nor the master.
  if (!ZBKGameDataManager::Instance()) gameObject()->AddComponent<ZBKGameDataManager>();
  if (auto* data = ZBKGameDataManager::Instance()) data->Initialize();
  if (!ZBKMasterDataManager::Instance()) gameObject()->AddComponent<ZBKMasterDataManager>();
}

void ZBKTest::Start() {
  if (MasterLoaded()) return;
  // The callback captures nothing and looks the manager up again, so it depends neither on this
  // component nor on the manager outliving the load. A failed load (null asset) leaves the master
  // as it was.
  ResourceLoader::LoadAssetAsync<TextAsset>(
      ZBKMasterDataManager::AssetName, [](std::shared_ptr<TextAsset> asset) {
        auto* master = ZBKMasterDataManager::Instance();
        if (master && asset)
          master->_master = zorbek::ZBKMaster(zorbek::ZBKMasterData::FromAssetJson(asset->text));
      });
}

bool ZBKTest::MasterLoaded() const {
  const auto* master = ZBKMasterDataManager::Instance();
  // The manager can exist before its data has been loaded, so both are checked.
  return master && master->MasterData();
}

void ZBKTest::RandomGenreTest() {
  const auto* master = ZBKMasterDataManager::Instance();
  if (!master) return;
  // Without a manager the return above keeps the previous counts; past it, they start afresh.
  _counts.clear();
  for (int i = 0; i < kDraws; ++i) {
    int32_t id = ZBKGameDataManager::GetGenreIDByRandom(*master, 0, common::Util::Random());
    engine::Log::Info("id:" + std::to_string(id));
    ++_counts[id];
  }
  std::string summary;
  // The map is ordered, so lines come out by ascending id. An id without genre data shows as "?".
  for (const auto& [id, count] : _counts) {
    const auto* genre = master->GetGenreData(id);
    summary += (genre ? genre->Title() : std::string("?")) + " (" + std::to_string(id) +
               "): " + std::to_string(count) + "\n";
  }
  if (auto* text = _resultText.Get()) text->SetText(summary);
}

}  // namespace devtools
