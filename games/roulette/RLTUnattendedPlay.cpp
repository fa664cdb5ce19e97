/*
 * Plays the owner's turn as a small state machine that takes at most one step per call. On the
 * rule setting it fills empty items, adds missing ones and then decides; on the spin screen it
 * presses start. Progress, kept per world, remembers what the last step should have changed, and
 * later calls wait until the record shows it.
 */
#include "games/roulette/RLTUnattendedPlay.h"

#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateGameMain.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/RLTItemListScrollController.h"
#include "games/roulette/views/UIRLTRuleSetting.h"
#include "server/UserDataManager.h"
#include "ui/text/TranslationManager.h"

namespace roulette {

namespace {
constexpr int kSampleCount = 6;
constexpr const char* kFallback[kSampleCount] = {"Ramen", "Sushi", "Curry",
                                                 "Pizza", "Udon",  "Takoyaki"};

// One world's progress: an edit is sent only once the one before it shows in the record.
struct Progress {
  // The item count the record must reach before the next step; it is set just before an add.
  int awaitedItems = 0;
  std::string awaitedText;
  // Zero means that no text edit is being waited for.
  int awaitedId = 0;
  bool decided = false;
  bool spun = false;
};
}  // namespace

std::vector<std::string> SampleItems() {
  std::vector<std::string> items;
  auto* translations = common::TranslationManager::Instance();
  for (int i = 0; i < kSampleCount; ++i) {
    std::string text;
    if (translations)
      text = translations->GetTranslation("roulette_sample_" + std::to_string(i + 1));
    // A result that starts with the key's own prefix, such as "roulette_sample_1", counts as
    // untranslated, and the built-in name is used.
    if (text.empty() || text.rfind("roulette_", 0) == 0) text = kFallback[i];
    items.push_back(text);
  }
  return items;
}

bool PlayUnattended(const std::vector<int>&) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || !common::UserDataManager::IsOwner()) return false;
  Progress& p = world->Service<Progress>();
  if (p.spun) return true;
  StateManager* states = StateManager::Instance();
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!states || !data || states->IsBusy()) return false;

  if (auto* setting = states->GetCurrentState<RLTStateRuleSetting>()) {
    if (p.decided) return false;
    const auto& items = data->Items();
    // After an add to 3 items the awaited count is 4, so calls stop here until the fourth is in
    // the record.
    if (static_cast<int>(items.size()) < p.awaitedItems) return false;
    if (p.awaitedId != 0) {
      const auto* item = data->GetItemData(p.awaitedId);
      if (!item || item->text != p.awaitedText) return false;
      p.awaitedId = 0;
    }
    const std::vector<std::string> samples = SampleItems();
    UIRLTRuleSetting* view = setting->View();
    RLTItemListScrollController* list = view ? view->_list.Get() : nullptr;
    for (size_t i = 0; i < items.size() && i < samples.size(); ++i) {
      if (!items[i].text.empty()) continue;
      RLTItemListCell* cell = list ? list->GetItemListCell(items[i].id) : nullptr;
      if (!cell) return false;
      // The expectation is stored before the edit is sent, and the return below keeps it to one
      // edit per call.
      p.awaitedId = items[i].id;
      p.awaitedText = samples[i];
      setting->OnEditText(cell, samples[i]);
      return false;
    }
    if (static_cast<int>(items.size()) < kSampleCount) {
      p.awaitedItems = static_cast<int>(items.size()) + 1;
      setting->OnAdd();
      return false;
    }
    // Set before the call, so later frames on this same screen cannot decide a second time.
    p.decided = true;
    setting->OnDecision();
    return false;
  }
  if (auto* game = states->GetCurrentState<RLTStateGameMain>()) {
    RLTRouletteBoard* board = game->Board();
    if (!board || board->GetState() != RLTRouletteBoard::State::Idle) return false;
    board->OnClickStart();
    // Only a board that really began to rotate counts as spun; otherwise a later call presses
    // start again.
    p.spun = board->GetState() == RLTRouletteBoard::State::Rotating;
    return p.spun;
  }
  return false;
}

}  // namespace roulette
