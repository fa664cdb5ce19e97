/*
 * Answers questions about one timer record, such as the length of its phase or the entry of a
 * member, and builds a sample record.
 */
#include "games/work_timer/data/WTGameData.h"

#include "frame/util/Util.h"
#include "server/UserDataManager.h"

namespace work_timer {

int32_t WTGameData::CurrentClassificationTime() const {
  switch (timer_classification) {
    case Constants::TimerClassification::Work:
      return work_time;
    case Constants::TimerClassification::Rest:
      return rest_time;
    default:
      return 0;
  }
}

// The first match wins. The pointer leads into user_list, so it must not be kept across a change
// of that list, such as a merge.
const WTUserData* WTGameData::GetUserData(int32_t userID) const {
  for (const WTUserData& user : user_list)
    if (user.user_id == userID) return &user;
  return nullptr;
}

WTUserData* WTGameData::GetUserData(int32_t userID) {
  for (WTUserData& user : user_list)
    if (user.user_id == userID) return &user;
  return nullptr;
}

WTGameData WTGameDataDummy() {
  WTGameData data;
  // join_time is in seconds, so the millisecond clock is divided by 1000.
  const int64_t now = common::Util::UnixTimeStampMSNow() / 1000;
  int32_t me = common::UserDataManager::UserID();
  std::string myName;
  if (auto* users = common::UserDataManager::Instance()) myName = users->GetPlayerName(me);
  data.user_list = {
      {1111, "ダミーダミーダミーダミーダミーダミー", "勉強中", now, ""},
      {me, myName, "", now, ""},
      {2222, "ダミーさん2", "アイウエオ12345abcdefg", now, ""},
  };
  return data;
}

}  // namespace work_timer
