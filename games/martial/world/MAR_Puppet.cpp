/*
 * Runs a player's puppet from its creation data to damage, death and respawn, and counts the stars
 * it holds. Damage and field-outs reach every client as Exec calls; each copy lowers its own bar
 * and, at zero, goes through Dead, Blink and AfterDeath, which either respawns it or, in survival,
 * leaves it out. The owner alone decides that a spike or the field edge was hit, throws dropped
 * items and writes the earn to the room table. Init must have linked the role and the bar first,
 * since most steps do nothing without them.
 */
#include "games/martial/world/MAR_Puppet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_HpBar.h"
#include "games/martial/world/MAR_MatchController.h"
#include "games/martial/world/MAR_PuppetLimb.h"
#include "games/martial/world/MAR_Role.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/NetworkView.h"

namespace martial {

void MAR_Puppet::Awake() {
  MAR_ObjectBehavior::Awake();
  RegisterPuppetRpcs();
}

void MAR_Puppet::OnInstantiated(platform::NetworkView& view) {
  // The base's OnInstantiated is not used, because it would read the first creation value as a
  // scale; here that value belongs to limb 0. Its other steps are repeated instead.
  MAR_ObjectBehavior::Init();
  if (MAR_GameController* gc = MAR_GameController::Instance(); gc && stageObject)
    gc->AddStageContent(stageObject.Get());
  RegisterPuppetRpcs();
  Init(view.InstantiationData());
}

void MAR_Puppet::Init(const platform::RoomValue::Array& data) {
  MAR_GameController* gc = MAR_GameController::Instance();
  // Value i resets limb i and value 4 is the role index, so fewer than five values cannot describe
  // a puppet.
  if (!gc || data.size() < 5) {
    engine::Log::Warning("MAR_Puppet.Init: no controller or short creation data");
    return;
  }
  // The index is accepted as a byte or as an integer. Anything else becomes -1 and fails the range
  // test below.
  const uint8_t* index = data[4].Get<uint8_t>();
  int roleIndex = index ? *index : data[4].AsInt(-1);
  if (roleIndex < 0 || static_cast<size_t>(roleIndex) >= gc->roleList.size()) {
    engine::Log::Warning("MAR_Puppet.Init: role index " + std::to_string(roleIndex) +
                         " names no role");
    return;
  }
  role = gc->roleList[static_cast<size_t>(roleIndex)].get();
  // Role and puppet point at each other from here on; the limb, earn and colour code all reach the
  // player's data through role.
  role->puppet = this;
  deadCnt = 0;
  uint8_t team = role->team;
  if (auto* sprite = GetComponent<engine::render::SpriteRenderer>())
    sprite->color = gc->GetTeamColor(team);
  if (icon && iconMask) {
    MAR_Util* util = MAR_Util::Instance();
    engine::render::SpritePtr picture =
        util ? util->GetPlayerIcon(role->GetPuppetOwnerActorNumber()) : nullptr;
    if (picture && picture->rect.width > 0 && picture->rect.height > 0) {
      icon->sprite = picture;
      // The icon's shorter side spans the mask.
      float maskSize = iconMask->transform().LocalScale().x;
      // The mask's width in units is its scale times pixels over pixels per unit: scale 1 with 128
      // pixels at 100 per unit gives 1.28. A picture of 256 x 512 at 100 has a shorter side of
      // 2.56, so s = 0.5 and the longer side runs past the mask.
      if (iconMask->sprite && iconMask->sprite->pixelsPerUnit > 0)
        maskSize *= iconMask->sprite->rect.width / iconMask->sprite->pixelsPerUnit;
      float shorter = std::min(picture->rect.width, picture->rect.height) / picture->pixelsPerUnit;
      float s = maskSize / shorter;
      icon->transform().SetLocalScale({s, s, 1});
      // Width and height after scaling, needed for the offset: with a pivot at (0, 0) and w = 1.28
      // the icon moves by x = -0.64, which brings its middle to the centre.
      float w = picture->rect.width / picture->pixelsPerUnit * s;
      float h = picture->rect.height / picture->pixelsPerUnit * s;
      // Centred on the body whatever the picture's pivot (the loaded icons pivot at a corner).
      icon->transform().SetLocalPosition(
          {-(0.5f - picture->pivot.x) * w, -(0.5f - picture->pivot.y) * h, 0});
      icon->gameObject()->SetActive(true);
    }
  }
  // There may be no bar when the HUD cannot make one; the puppet then lives on, but damage and
  // field-outs pass it by.
  MAR_HpBar* bar = gc->AddPuppet(this);
  uihp = bar;
  if (bar) bar->Init(this, MaxHp, team);
  SetUIHpActive(true);
  for (uint8_t i = 0; i < limbList.size(); ++i) {
    // An empty slot is skipped without shifting the others, so limb ids stay equal to their place
    // in the list and in the data.
    if (!limbList[i]) continue;
    limbList[i]->Init(this, i, team);
    limbList[i]->Reset(data[i].AsInt(0));
  }
  // Only the owner picks the random turn, since each client would draw a different one. In the
  // tutorial the puppet keeps the rotation it was created with.
  if (IsMine() && gc->GetCurrentRuleType() != MAR_GameController::RuleTypeTutorial) {
    float turn = static_cast<float>(MAR_Util::RandomRange(0, 359));
    transform().SetLocalEulerAngles({0, 0, turn});
  }
  // Activated last, when role, bar and limbs are ready; the early returns above never get here.
  gameObject()->SetActive(true);
}

void MAR_Puppet::RegisterPuppetRpcs() {
  platform::NetworkView* view = View();
  if (_puppetRpcs || !view) return;
  _puppetRpcs = true;
  // Not an owner call: the sender may fire a limb of a puppet that another client owns. The puppet
  // is therefore looked up from the sender's actor number, not taken from the object the call
  // arrived on.
  view->RegisterRpc(
      "LimbShootRPC", [](const platform::RoomValue::Array& a, const platform::RpcInfo& info) {
        if (a.size() < 3) return;
        const uint8_t* limb = a[0].Get<uint8_t>();
        MAR_GameController* gc = MAR_GameController::Instance();
        MAR_Puppet* shooter = gc ? gc->GetPuppetByActorNumber(info.sender) : nullptr;
        // Only the actor who fires that limb may shoot it.
        if (!limb || *limb > 3 || !shooter || !shooter->role ||
            shooter->role->limbActorNumbers[*limb] != info.sender) {
          engine::Log::Warning("LimbShootRPC from actor " + std::to_string(info.sender) +
                               ", who fires no such limb: dropped");
          return;
        }
        shooter->LimbShootExec(*limb, a[1].AsInt(), a[2].AsInt());
      });
  // Damage, field-out and respawn are the owner's to announce. The handlers call the Exec halves,
  // which send nothing, so a call is not echoed back.
  RegisterOwnerRpc("DamageExec", [this](const platform::RoomValue::Array& a) {
    if (!a.empty()) DamageExec(a[0].AsInt());
  });
  RegisterOwnerRpc("FieldOutExec", [this](const platform::RoomValue::Array& a) {
    if (!a.empty()) FieldOutExec(a[0].AsInt());
  });
  RegisterOwnerRpc("RespawnedExec", [this](const platform::RoomValue::Array&) { RespawnedExec(); });
}

void MAR_Puppet::LimbShoot(uint8_t limbId, int angle, int power) {
  LimbShootExec(limbId, angle, power);
  // limbId travels as a byte because the handler reads it with Get<uint8_t> and drops any other
  // type.
  SendOthers("LimbShootRPC", {limbId, int32_t(angle), int32_t(power)});
}

void MAR_Puppet::LimbShootExec(uint8_t limbId, int angle, int power) {
  if (MAR_PuppetLimb* limb = GetLimb(limbId)) limb->Shoot(angle, power);
}

void MAR_Puppet::Damage(int power) {
  DamageExec(power);
  SendOthers("DamageExec", {int32_t(power)});
}

void MAR_Puppet::DamageExec(int power) {
  if (!uihp) return;
  // Each client lowers its own bar and judges death from it, so no separate message announces a
  // death.
  uihp->Damage(power);
  if (MAR_GameController* gc = MAR_GameController::Instance()) gc->Shake(this, 1);
  if (uihp->GetHp() <= 0) Dead(0);
}

void MAR_Puppet::DamageBySpike(engine::Vec2 point) {
  if (!IsMine()) return;
  float speed = body ? body->Velocity().Length() : 0;
  // Impact speed adds to SpikeDamage and the sum is rounded down; a puppet at rest takes
  // SpikeDamage alone. Only the owner works this out, and the result is what the others receive.
  int power = static_cast<int>(std::floor(speed + SpikeDamage));
  Damage(power);
  // A gain of 0 makes the force zero, so this call only brings the damage sound and particle to
  // every client at the contact point.
  AddForce(0, power, 0, MAR_GameController::ParticleId::Damage, MAR_Util::ToHInt(point.x),
           MAR_Util::ToHInt(point.y), 0);
}

void MAR_Puppet::PlayAtSelf(const char* sound) {
  MAR_GameController* gc = MAR_GameController::Instance();
  if (!gc) return;
  engine::Vec3 p = transform().Position();
  gc->Play2DSE(sound, {p.x, p.y}, 1, 1);
}

void MAR_Puppet::Dead(int param) {
  if (uihp) uihp->SetHp(0, 0.2f);
  // With collisions off, the trigger handlers ignore the dying puppet, so it cannot leave the
  // field or warp during the blink.
  SetIsCollisionEnabled(false);
  SetIsKinematic(true);
  // Kept for AfterDeath, which respawns with it once the blink has ended.
  respawnParam = param;
  ++deadCnt;
  MAR_GameController* gc = MAR_GameController::Instance();
  // While the stage is freezing the puppet keeps its items, so its earn stays as it was.
  if (gc && !gc->IsStageFreezing() && !itemList.empty()) DropItems();
  if (gc && gc->myPuppet.Get() == this) PlayAtSelf("Se_Dead");
  Blink();
}

void MAR_Puppet::DropItems() {
  int m = std::min(static_cast<int>(itemList.size()), MAR_GameController::DropStarNum);
  // Spreads the throws evenly over the upper half circle, leaving out both ends: three items give
  // a step of 180 / 4 = 45 and the angles 135, 90 and 45. Items beyond DropStarNum stay held.
  int step = 180 / (m + 1);
  bool mine = IsMine();
  engine::Vec2 from =
      body ? body->Position() : engine::Vec2{transform().Position().x, transform().Position().y};
  // Runs from the back so that erasing an entry does not shift those still to come. Every copy
  // clears its list, but only the owner throws the item.
  for (int k = m - 1; k >= 0; --k) {
    int angle = step * (k + 1);
    if (mine && itemList[static_cast<size_t>(k)])
      itemList[static_cast<size_t>(k)]->Drop(angle, from + MAR_Util::GetCirclePosition(angle, 1));
    itemList.erase(itemList.begin() + k);
  }
  // Called after the loop, so the new total counts only what is still held.
  EnqueueEarn();
}

void MAR_Puppet::AddItem(MAR_ObjectBehavior* item) {
  MAR_GameController* gc = MAR_GameController::Instance();
  if (!item || !item->stageObject || (gc && gc->IsStageFreezing())) return;
  // Several contacts may report the same item; it is taken once, or its value would count twice.
  for (const auto& held : itemList)
    if (held.Get() == item) return;
  const MAR_StageObject& so = *item->stageObject;
  if (so.param > 1 && gc) gc->PopItemNum(item);
  switch (so.objectId) {
    // A clock gives its value as time and is not put in itemList, so it adds no earn.
    case MAR_StageObject::ItemClock: {
      engine::Vec3 p = item->transform().Position();
      if (gc) {
        gc->Play2DSE("Se_Add", {p.x, p.y}, 1, 1);
        gc->AddTime(so.param);
      }
      break;
    }
    case MAR_StageObject::ItemStarL:
      if (gc) {
        gc->PlaySE("Se_Star");
        gc->PlaySE("Se_Shine");
      }
      // The star joins the list and the earn goes to the table before Goal, so whatever the goal
      // starts finds this star already counted.
      itemList.emplace_back(item);
      EnqueueEarn();
      if (gc) gc->Goal(this);
      break;
    case MAR_StageObject::ItemStar: {
      MAR_MatchController* ui = MAR_MatchController::Instance();
      MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr;
      // Read before the new star is added, so the sound value follows the earlier earn: 0 gives
      // 0.6, 4 gives 0.8, and from 8 on it stays at 1.0.
      int e = table && role ? table->GetRoleEarn(role->idx) : 0;
      engine::Vec3 p = item->transform().Position();
      if (gc)
        gc->Play2DSE("Se_Star", {p.x, p.y}, std::min(0.6f + 0.05f * static_cast<float>(e), 1.0f),
                     1);
      itemList.emplace_back(item);
      EnqueueEarn();
      break;
    }
    default:
      break;
  }
}

void MAR_Puppet::EnqueueEarn() {
  int earn = 0;
  // Summed anew from the held items instead of adjusted, so repeated calls cannot drift. Items
  // that are gone count as nothing; values 1, 1 and 5 make 7.
  for (const auto& held : itemList)
    if (held && held->stageObject) earn += held->stageObject->param;
  MAR_GameController* gc = MAR_GameController::Instance();
  // The player's own puppet shows the total at once, without waiting for the room. The table is
  // written by the owner alone, so clients do not overwrite each other.
  if (gc && gc->myPuppet.Get() == this) UpdateEarn(earn, 0.4f);
  if (!IsMine() || !role) return;
  MAR_MatchController* ui = MAR_MatchController::Instance();
  if (MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr) {
    table->SetRoleEarn(role->idx, earn);
    table->Save();
  }
}

void MAR_Puppet::Blink() {
  // The sequence runs on after this call, so its callbacks hold a reference and test it, in case
  // the puppet is destroyed meanwhile.
  engine::Ref<MAR_Puppet> self(this);
  engine::Sequence blink = engine::Tween::NewSequence();
  // Each round hides and then shows the sprites for one interval each, so the puppet ends visible
  // and AfterDeath comes after 2 x BlinkCount x BlinkInterval.
  for (int i = 0; i < BlinkCount; ++i) {
    blink.AppendCallback([self] {
      if (self) self->SetIsVisible(false);
    });
    blink.AppendInterval(BlinkInterval);
    blink.AppendCallback([self] {
      if (self) self->SetIsVisible(true);
    });
    blink.AppendInterval(BlinkInterval);
  }
  blink.AppendCallback([self] {
    if (self) self->AfterDeath();
  });
  blink.SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_Puppet::AfterDeath() {
  MAR_GameController* gc = MAR_GameController::Instance();
  if (gc && gc->GetCurrentRuleType() == MAR_GameController::RuleTypeSurvival) {
    // In survival a death is final: the puppet goes out of play with no respawn, and the
    // controller then checks the survivors. The base version is named so that the override's bar
    // and warp steps are left out.
    MAR_ObjectBehavior::SetAllEnabledExec(false, false);
    SetUIHpActive(false);
    gc->CheckSurvival(this);
    return;
  }
  Respawn(respawnParam, false);
}

void MAR_Puppet::FieldOutExec(int param) {
  if (!uihp) return;
  MAR_GameController* gc = MAR_GameController::Instance();
  engine::Vec3 p = transform().Position();
  if (gc) {
    gc->Play2DSE("Se_Hit" + std::to_string(MAR_Util::RandomRange(1, 3)), {p.x, p.y}, 1, 1);
    gc->InstantiateParticlePower(MAR_GameController::ParticleId::Damage, {p.x, p.y},
                                 static_cast<float>(FieldOutDamage), 0);
  }
  // The field edge costs a fixed amount. A survivor respawns at once with the hit points it has
  // left; otherwise Dead takes the same param, so the respawn after the blink goes to the same
  // group.
  uihp->Damage(FieldOutDamage);
  if (uihp->GetHp() <= 0)
    Dead(param);
  else
    Respawn(param, false);
}

void MAR_Puppet::Respawn(int param, bool warp) {
  if (uihp) {
    // Hidden during the move and shown again by RespawnedExec. The bar is refilled only from zero,
    // so a warp or a survived field-out heals nothing.
    uihp->SetActive(false);
    if (uihp->GetHp() <= 0) uihp->SetHp(MaxHp, 0.2f);
  }
  MAR_ObjectBehavior::Respawn(param, warp);
}

void MAR_Puppet::Respawned() {
  // Bar, sound and particle appear here at once, and the message repeats them on the other
  // clients.
  RespawnedExec();
  SendOthers("RespawnedExec", {});
}

void MAR_Puppet::RespawnedExec() {
  SetUIHpActive(true);
  PlayAtSelf("Se_Respawn");
  MAR_GameController* gc = MAR_GameController::Instance();
  engine::Vec3 p = transform().Position();
  if (gc && role)
    gc->InstantiateParticleColor(MAR_GameController::ParticleId::Warp, {p.x, p.y},
                                 gc->GetTeamColor(role->team));
}

void MAR_Puppet::SetAllEnabledExec(bool on, bool warp) {
  MAR_ObjectBehavior::SetAllEnabledExec(on, warp);
  if (uihp) uihp->SetActive(on);
  // Marks only the departure of a warp; the arrival gets its effect from RespawnedExec.
  if (!on && warp) {
    PlayAtSelf("Se_Warp");
    MAR_GameController* gc = MAR_GameController::Instance();
    engine::Vec3 p = transform().Position();
    if (gc && role)
      gc->InstantiateParticleColor(MAR_GameController::ParticleId::Warp, {p.x, p.y},
                                   gc->GetTeamColor(role->team));
  }
}

void MAR_Puppet::SetUIHpActive(bool on) {
  if (!uihp) return;
  MAR_GameController* gc = MAR_GameController::Instance();
  bool climbDown = gc && gc->GetCurrentRuleType() == MAR_GameController::RuleTypeClimbDown;
  // In the climb-down rule the bar stays hidden even when it is asked to show.
  uihp->SetActive(on && !climbDown);
}

void MAR_Puppet::UpdateEarn(int earn, float duration) {
  MAR_GameController* gc = MAR_GameController::Instance();
  // Survival counts no earn, so neither the role nor the bar is touched there.
  if (!role || (gc && gc->GetCurrentRuleType() == MAR_GameController::RuleTypeSurvival)) return;
  role->earn = earn;
  // An unchanged number is not sent to the bar, which would otherwise animate for nothing.
  if (uihp && uihp->GetEarnNum() != earn) uihp->UpdateEarn(earn, duration);
}

void MAR_Puppet::SetHp() {
  if (!uihp || !role) return;
  MAR_MatchController* ui = MAR_MatchController::Instance();
  const MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr;
  if (!table) return;
  const std::string key = MAR_RoomProperties::KeyPuppetHp + std::to_string(role->idx);
  // A missing key would read as 0 and show a living puppet as dead.
  constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
  const int32_t hundredths = table->GetValue<int32_t>(key, kNone);
  if (hundredths == kNone) return;
  // The table holds hundredths, so 4550 sets 45.5. Duration 0 puts the bar there at once, without
  // animation.
  uihp->SetHp(MAR_Util::FromHInt(hundredths), 0);
}

float MAR_Puppet::GetHp() const { return uihp ? uihp->GetHp() : 0; }

MAR_PuppetLimb* MAR_Puppet::GetLimb(uint8_t limbId) const {
  // An id past the list gives null, as an empty slot does, so callers need only one test.
  return limbId < limbList.size() ? limbList[limbId].Get() : nullptr;
}

void MAR_Puppet::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  // The base goes first: if it was a warp, collisions are off by now and the tutorial test below
  // is skipped.
  MAR_ObjectBehavior::OnTriggerEnter2D(other);
  MAR_GameController* gc = MAR_GameController::Instance();
  if (!gc || gc->myPuppet.Get() != this || !IsCollisionEnabled()) return;
  auto* so = other.gameObject()->GetComponent<MAR_StageObject>();
  if (so && so->objectId == MAR_StageObject::Tutorial)
    if (MAR_MatchController* ui = MAR_MatchController::Instance()) ui->OnTutorial();
}

void MAR_Puppet::OnTriggerExit2D(engine::physics2d::Collider2D& other) {
  if (!other.CompareTag("FieldArea") || !IsCollisionEnabled()) return;
  // Replaces the base's field-out. Every copy stops at once where it left the field, but only the
  // owner goes on to damage and respawn; the others wait for its FieldOutExec, so the damage is
  // not applied twice.
  SetIsCollisionEnabled(false);
  SetIsKinematic(true);
  if (!IsMine()) return;
  auto* area = other.gameObject()->GetComponent<MAR_StageObject>();
  int param = area ? area->param : 0;
  FieldOutExec(param);
  SendOthers("FieldOutExec", {int32_t(param)});
}

}  // namespace martial
