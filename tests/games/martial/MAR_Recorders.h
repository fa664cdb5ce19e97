#pragma once
// Recording stand-ins for what the world calls outside itself: the match controller and the
// hit-point bars it hands out. Shared by the world's tests and those of its objects.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/world/MAR_HpBar.h"
#include "games/martial/world/MAR_MatchController.h"

namespace martial::testing {

// A bar that keeps its numbers and logs "init 200 1", "set 120 0.2", "damage 80", "earn 3",
// "on", "off".
class RecordingHpBar : public MAR_HpBar {
 public:
  MAR_Puppet* puppet = nullptr;
  float maxHp = 0, hp = 0;
  int earn = 0;
  bool active = false;
  std::vector<std::string> calls;

  void Init(MAR_Puppet* p, int startHp, uint8_t team) override {
    puppet = p;
    maxHp = hp = static_cast<float>(startHp);
    earn = 0;
    calls.push_back("init " + std::to_string(startHp) + " " + std::to_string(team));
  }
  void SetHp(float value, float duration) override {
    hp = std::clamp(value, 0.0f, maxHp);
    calls.push_back("set " + Number(hp) + " " + Number(duration));
  }
  void Damage(int damage) override {
    calls.push_back("damage " + std::to_string(damage));
    SetHp(hp - static_cast<float>(damage), 0.2f);
  }
  void UpdateEarn(int value, float) override {
    earn = value;
    calls.push_back("earn " + std::to_string(value));
  }
  float GetHp() const override { return hp; }
  int GetEarnNum() const override { return earn; }
  void SetActive(bool on) override {
    active = on;
    calls.push_back(on ? "on" : "off");
  }

 private:
  static std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

// A match controller that logs each call by name ("Done", "FinishForce", "event 50") and hands
// out recording bars. It registers itself for its world while it lives.
class RecordingMatchController : public MAR_MatchController {
 public:
  struct RaisedEvent {
    uint8_t code = 0;
    platform::RoomValue payload;
    platform::ReceiverGroup receivers = platform::ReceiverGroup::All;
  };

  RecordingMatchController() { SetInstance(this); }

  std::vector<std::string> calls;
  std::vector<RaisedEvent> events;
  std::vector<engine::Ref<RecordingHpBar>> bars;
  MAR_RoomProperties* table = nullptr;
  MAR_ModeData mode;
  bool hasMode = false;

  void Init() override { calls.push_back("Init"); }
  void Launch() override { calls.push_back("Launch"); }
  void Done() override { calls.push_back("Done"); }
  void FinishForce() override { calls.push_back("FinishForce"); }
  void OnTutorial() override { calls.push_back("OnTutorial"); }
  void HideLimbArcs() override { calls.push_back("HideLimbArcs"); }
  MAR_HpBar* InstantiateUIHp() override {
    calls.push_back("InstantiateUIHp");
    auto* bar = engine::GameObject::Create("MAR_UIHp")->AddComponent<RecordingHpBar>();
    bars.emplace_back(bar);
    return bar;
  }
  void RaiseEvent(uint8_t code, platform::RoomValue payload,
                  platform::ReceiverGroup receivers) override {
    calls.push_back("event " + std::to_string(code));
    events.push_back({code, std::move(payload), receivers});
  }
  MAR_RoomProperties* RoomProperties() override { return table; }
  const MAR_ModeData* CurrentModeData() const override { return hasMode ? &mode : nullptr; }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

}  // namespace martial::testing
