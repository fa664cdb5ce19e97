/*
 * Compares two successive records and shows a toast when the player of the latest play has reached
 * a milestone or has just cleared. IsValid tests one milestone and moves the slot counter on, the
 * flags hold back a second showing, and Play hands name, text and the slot's position to
 * SPDVfxManager.
 */
#include "games/speed/hud/SPDToastManager.h"

#include <string>

#include "games/speed/hud/SPDVfxManager.h"
#include "server/UserDataManager.h"
#include "ui/text/TranslationManager.h"

namespace speed {

namespace {
std::string Translate(const std::string& key, const std::vector<std::string>& args = {}) {
  auto* translation = common::TranslationManager::Instance();
  if (!translation) return key;
  return args.empty() ? translation->GetTranslation(key) : translation->GetTranslation(key, args);
}
}  // namespace

bool SPDToastManager::IsValid(int32_t n, int32_t c, const SPDGameData& d, const SPDGameData& b) {
  if (d.GetExistsClearPlayerNum() != c) return false;
  // With 26 cards at the start and n = 5 the mark is 21: the player must have just come down to
  // exactly 21, and an opponent holding 1 to 21 blocks the toast. One with 0 doesn't.
  int32_t mark = d.initial_number_of_player_cards - n;
  for (int32_t id : d.user_ids.value_or(std::vector<int32_t>{})) {
    int32_t remain = d.GetRemainingCardCount(id);
    if (id == d.play_user_id) {
      if (!(remain < b.GetRemainingCardCount(id)) || remain != mark) return false;
    } else if (remain >= 1 && remain <= mark) {
      return false;
    }
  }
  ++_indexCount;
  return true;
}

void SPDToastManager::CheckAndPlay(const SPDGameData& d, const SPDGameData* b) {
  // The first record has nothing to compare with: no milestone can be told apart.
  if (!b) return;
  // The three groups want 0, 1 and 2 cleared players, so at most one fits a record, and since the
  // marks differ only one entry within it can match.
  for (size_t i = 0; i < Milestones1.size(); ++i) {
    if (IsValid(Milestones1[i], 0, d, *b) && !toastOnceFlg_1[i]) {
      toastOnceFlg_1[i] = true;
      Play(d, Translate("speed_toastText_1_" + std::to_string(i + 1)));
      break;
    }
  }
  for (size_t i = 0; i < Milestones2.size(); ++i) {
    if (IsValid(Milestones2[i], 1, d, *b) && !toastOnceFlg_2[i]) {
      toastOnceFlg_2[i] = true;
      Play(d, Translate("speed_toastText_2_" + std::to_string(i + 1)));
      break;
    }
  }
  if (IsValid(21, 2, d, *b) && !toastOnceFlg_3[0]) {
    toastOnceFlg_3[0] = true;
    Play(d, Translate("speed_toastText_3_1"));
  }
  if (d.IsClearUser(d.play_user_id) && !b->IsClearUser(d.play_user_id)) {
    Play(d, Translate("speed_toastClearText", {std::to_string(d.GetRank(d.play_user_id)),
                                               std::to_string(d.GetRemainingPlayerNum())}));
  }
}

void SPDToastManager::Play(const SPDGameData& d, const std::string& text) {
  SPDVfxManager* vfx = SPDVfxManager::Instance();
  if (!vfx) return;
  auto* users = common::UserDataManager::Instance();
  // IsValid has already counted up, so the first milestone takes slot 1, the second slot 2 and the
  // third slot 0.
  engine::Vec2 at = _posTbl[static_cast<size_t>(_indexCount % 3)];
  vfx->PlayToast(users ? users->GetPlayerName(d.play_user_id) : "", text, at.x, at.y);
}

}  // namespace speed
