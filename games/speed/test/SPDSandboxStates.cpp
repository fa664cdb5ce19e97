/*
 * Drives the game in the sandbox with plain text instead of card views. The simple loading leads
 * straight to a result with fixed rows; the full loading leads to the rules and then to the table.
 * Clicks only send requests: the rules state waits for the created game by asking the data manager
 * each frame, while the table redraws when the manager publishes a record. The data manager is
 * thus the shared state, and methods that read it allow for its absence.
 */
#include "games/speed/test/SPDSandboxStates.h"

#include <chrono>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Toggle.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/time/GameTime.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/flow/SPDStateTitleLoading.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/result/SPDStateGameResult.h"
#include "games/speed/test/SPDMainSceneTest.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/vfx/VfxManager.h"

namespace speed {

namespace {
// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kFileTimeEpochOffset = 11644473600LL;
// One step is 100 ns, so a second has 10,000,000 of them.
constexpr int64_t kFileTimeStepsPerSecond = 10000000LL;

// A null root gives an empty list, which the update methods then simply skip. The result holds
// Refs because labels can be destroyed while the state keeps the list.
std::vector<engine::Ref<engine::ui::Text>> TextsUnder(engine::GameObject* root) {
  std::vector<engine::Ref<engine::ui::Text>> texts;
  if (root)
    for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>(true))
      texts.emplace_back(text);
  return texts;
}

// A type without a case gives an empty name, so CardText then shows just a space and the number.
const char* SuitName(common::Constants::PlayingCardType type) {
  using T = common::Constants::PlayingCardType;
  switch (type) {
    case T::Clover:
      return "クラブ";
    case T::Spade:
      return "スペード";
    case T::Heart:
      return "ハート";
    case T::Dia:
      return "ダイヤ";
    default:
      return "";
  }
}
}  // namespace

// Sets neither a ready request nor a ready check, unlike SPDStateTitleLoadingTest, so this path
// asks the server for nothing itself.
void SPDStateTitleLoadingSimpleTest::OnEnable() {
  TitleLoadingDescription d;
  d.templateLabels = {"CommonPrefabs", "SPDPrefabs"};
  d.leave = [] { SPDMainSceneTest::ChangeState<SPDStateGameResultTest>(); };
  RunLoading(std::move(d));
}

void SPDStateTitleLoadingTest::OnEnable() {
  TitleLoadingDescription d;
  d.downLoadKey = SPDStateTitleLoading::DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "SPDPrefabs"};
  // Without a network manager no request goes out and the reply is not called from here.
  d.requestReady = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Instance()) net->SpeedReady(std::move(reply));
  };
  // Answers false while there is no data manager, so a missing record never counts as everyone
  // being ready.
  d.allReady = [] {
    SPDGameDataManager* data = SPDGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [] { SPDMainSceneTest::ChangeState<SPDStateRuleSettingTest>(); };
  RunLoading(std::move(d));
}

void SPDStateRuleSettingTest::OnEnable() {
  // Reset on each entry, so that Update can leave the state again after a return to it.
  _once = false;
  // Both sides are hidden first, so a change of owner between entries cannot leave the two showing
  // together.
  if (_ownerRoot) _ownerRoot->SetActive(false);
  if (_participantRoot) _participantRoot->SetActive(false);
  if (common::UserDataManager::IsOwner()) {
    // The reply is only logged; nothing on this screen depends on it.
    if (NetworkManager* net = NetworkManager::Instance())
      net->SpeedMasterGet(
          [](const std::string& reply) { engine::Log::Info("SPEED MASTER:" + reply); });
    if (_ownerRoot) _ownerRoot->SetActive(true);
  } else {
    SPDViewTemplates::LogView("page_title", "howtoplay");
    if (_participantRoot) _participantRoot->SetActive(true);
  }
}

// Does not change the state. Update does that once the manager reports the game as created, so
// owner and participants move on by the same path.
void SPDStateRuleSettingTest::OnClickStartGame() {
  if (NetworkManager* net = NetworkManager::Instance()) net->SpeedCreate(_numberOfFields, {});
}

void SPDStateRuleSettingTest::Update() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (_once || !data || !data->IsGameCreated()) return;
  // Set before the change, so that a further Update of this state cannot ask for it twice.
  _once = true;
  SPDMainSceneTest::ChangeState<SPDStateGameMainTest>();
}

// Maps each user to a row of labels, draws the current record once, then listens for new ones. The
// first draw is needed because a record that came before this entry is not announced by the
// connection made here.
void SPDStateGameMainTest::OnEnable() {
  // The users may differ from the last entry, and a row left from then would go on being drawn.
  _handTexts.clear();
  _handTexts[common::UserDataManager::UserID()] = TextsUnder(_myHandRoot.Get());
  auto* users = common::UserDataManager::Instance();
  size_t row = 0;
  if (users && _opponentHandRoot)
    for (int32_t id : users->GetUserIDs()) {
      if (id == common::UserDataManager::UserID()) continue;
      // One row of labels for each other user, in the session's order.
      if (row < _opponentHandRoot->ChildCount())
        _handTexts[id] = TextsUnder(_opponentHandRoot->Child(row));
      // Counts users, not rows found. With IDs 5, 8, 9 and 8 as the local user, 5 gets row 0 and 9
      // gets row 1. Users beyond the last row get no labels.
      ++row;
    }
  _fieldTexts = TextsUnder(_fieldRoot.Get());
  updateUI();
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  // The listener may be called after the state has gone, so it checks the Ref before touching the
  // labels.
  engine::Ref<SPDStateGameMainTest> self(this);
  _dataConnection = data->UpdateGameDataListener().Connect([self](const SPDGameData& record) {
    if (!self) return;
    self->updateUI();
    if (record.is_finished) SPDMainSceneTest::ChangeState<SPDStateGameResult>();
  });
}

// Stops redraws while the state is not shown; OnEnable connects again and draws what was missed.
void SPDStateGameMainTest::OnDisable() { _dataConnection.Disconnect(); }

// Gives suit and number, for example "スペード 7", or an empty text when the manager or the card is
// missing.
std::string SPDStateGameMainTest::CardText(int32_t cardID) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  const SPDCardData* card = data ? data->GetCardData(cardID) : nullptr;
  if (!card) return "";
  return std::string(SuitName(card->card_type)) + " " + std::to_string(card->card_number);
}

void SPDStateGameMainTest::updateUI() {
  updateHand();
  updateField();
  updateWinText();
}

// Goes by the users mapped in OnEnable. One without a hand in the record gets ID 0 in each label,
// so old text does not stay.
void SPDStateGameMainTest::updateHand() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  for (auto& [userID, labels] : _handTexts) {
    const SPDHandCardData* hand = data ? data->GetHandCardData(userID) : nullptr;
    for (size_t k = 0; k < labels.size(); ++k) {
      if (!labels[k]) continue;
      // Labels beyond the hand's slots stay empty.
      int32_t id = hand && k < hand->card_id_list.size() ? hand->card_id_list[k] : 0;
      labels[k]->SetText(CardText(id));
    }
  }
}

void SPDStateGameMainTest::updateField() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  const auto* piles = data ? &data->GetFieldCardDataAll() : nullptr;
  size_t label = 0;
  for (auto& text : _fieldTexts) {
    if (!text) continue;
    int32_t id = 0;
    // Shows the last ID of a pile's list. For {12, 30, 7} that is 7; a pile that is empty or not
    // in the record falls back to 0.
    if (piles && label < piles->size() && !(*piles)[label].card_id_list.empty())
      id = (*piles)[label].card_id_list.back();
    text->SetText(CardText(id));
    ++label;
  }
}

void SPDStateGameMainTest::updateWinText() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  int32_t me = common::UserDataManager::UserID();
  // Counts the cards still to be played: 3 in the deck and 4 in hand give "残り:7", and the win text
  // stays hidden until the sum is 0.
  int32_t left = data ? data->GetDeckCardCount(me) + data->GetHandCardCount(me) : 0;
  if (_remainCardText) _remainCardText->SetText("残り:" + std::to_string(left));
  if (_winText) _winText->gameObject()->SetActive(left == 0);
}

// Sends the card in the given hand slot to the first pile whose toggle is on. A slot outside the
// hand, a missing hand or no chosen pile ends it without a request. The hand is not changed here.
void SPDStateGameMainTest::OnClickPlayTest(int slot) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  const SPDHandCardData* hand =
      data ? data->GetHandCardData(common::UserDataManager::UserID()) : nullptr;
  if (!hand || slot < 0 || static_cast<size_t>(slot) >= hand->card_id_list.size()) return;
  int pile = -1, index = 0;
  if (_fieldRoot)
    for (engine::ui::Toggle* toggle : _fieldRoot->GetComponentsInChildren<engine::ui::Toggle>()) {
      // If several toggles are on, the first one found wins.
      if (toggle->isOn()) {
        pile = index;
        break;
      }
      ++index;
    }
  if (pile < 0) return;
  // The request counts piles from 1 while the toggles are counted from 0, so the third toggle,
  // index 2, is sent as pile 3.
  if (NetworkManager* net = NetworkManager::Instance())
    net->SpeedPlay(hand->card_id_list[static_cast<size_t>(slot)], pile + 1, {});
}

void SPDStateGameMainTest::OnClickDeal() {
  if (NetworkManager* net = NetworkManager::Instance()) net->SpeedDeal({});
}

// Shifts the Unix seconds to the 1601 epoch before scaling. 1,700,000,000 becomes 13,344,473,600
// seconds and then 133,444,736,000,000,000 steps, well within 64 bits. The result moves in whole
// seconds, as its source does.
int64_t SPDStateGameResultTest::FileTimeNow() {
  int64_t unixSeconds = GameTime::UnixTimeStampNow();
  return (unixSeconds + kFileTimeEpochOffset) * kFileTimeStepsPerSecond;
}

void SPDStateGameResultTest::OnEnable() {
  engine::Ref<SPDStateGameResultTest> self(this);
  // Rows and composer are made on the first entry only, because InitWithDummyData would otherwise
  // append its rows again.
  if (!_gameResult) {
    engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(SPDStateGameResult::GameResultTemplate, root);
    _gameResult = go ? go->GetComponent<SPDGameResult>() : nullptr;
    int64_t start = FileTimeNow();
    std::vector<SPDHandCardData> hands(2);
    hands[0].rank = 1;
    hands[0].end_time = start + 10;
    hands[1].rank = 2;
    hands[1].end_time = start + 20;
    // The callbacks go through a Ref, since the ranking's buttons might be clicked after this
    // state has gone.
    if (_gameResult)
      _gameResult->InitWithDummyData(
          [self](const common::ShareController::Param& request) {
            if (self) self->OnClickShare(request);
          },
          [self] {
            if (self) self->OnClickPlayAgain();
          },
          start, hands);
    // Passes no load callback, so unlike SPDStateGameResult this state does not hold clicks back
    // until the background is in.
    _shareController = SPDStateGameResult::MakeShareController({});
  }
}

void SPDStateGameResultTest::OnDisable() {
  if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->DestroyAll();
}

void SPDStateGameResultTest::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ResetSession();
}

void SPDStateGameResultTest::OnClickShare(const common::ShareController::Param& request) {
  engine::Log::Info("OnClickShare");
  if (!_shareController) return;
  // The request is const, so the hash tag is added to a copy, which keeps the object to be shared.
  // Without the application data manager it goes out as it came.
  common::ShareController::Param param = request;
  if (auto* app = common::ApplicationDataManager::Instance()) param._hashTag = app->HashTag();
  _shareController->Share(param);
}

}  // namespace speed
