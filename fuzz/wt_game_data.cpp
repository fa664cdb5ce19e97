// The work timer's record and master readers with any text from the server, and what the
// screen derives from them: the phase length, the times shown and the comment counts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/data/WTMasterData.h"
#include "games/work_timer/views/WT_InputCommentView.h"
#include "games/work_timer/views/WT_TimerView.h"
#include "games/work_timer/views/WT_UserListCell.h"

namespace {

struct Harness : FuzzWorld {
  work_timer::WTGameDataManager* manager = nullptr;
  common::WTMasterDataManager* master = nullptr;
  std::shared_ptr<FuzzMemoryIO> stored = std::make_shared<FuzzMemoryIO>();

  Harness() {
    engine::World::Scope scope(world);
    auto* go = engine::GameObject::Create("Managers");
    manager = go->AddComponent<work_timer::WTGameDataManager>();
    master = go->AddComponent<common::WTMasterDataManager>();
    master->_master = common::WTMaster(stored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  using work_timer::WT_TimerView;
  if (harness->manager->SetGameData(text)) {
    const auto& record = harness->manager->GameData();
    double phase = record.CurrentClassificationTime() * 60000.0;
    double remaining = phase - record.schedule_timer.time_offset;
    (void)WT_TimerView::TimeTexts(remaining);
    (void)WT_TimerView::RingValue(remaining, phase);
    (void)WT_TimerView::TimeTexts(record.schedule_timer.schedule_end -
                                  record.schedule_timer.server_timer);
    for (const auto& member : record.user_list) {
      (void)work_timer::WT_UserListCell::StayText(member.join_time);
      (void)work_timer::WT_InputCommentView::Utf16Length(
          work_timer::WT_InputCommentView::DropAstral(member.comment));
    }
    harness->manager->ClearGameData();
  }
  // The same text as a master reply, then as the stored copy read back.
  harness->stored->text = std::string(text);
  harness->master->SetMasterData(std::string(text));
  harness->master->SetMasterData(R"({"work_timer_master":{"not_modified":true}})");
  (void)harness->master->Version();
  return 0;
}
