#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace enginetest {

using Log = std::vector<std::string>;

// Writes each hook it gets as "<id>:<Hook>" into a shared log; the per-frame hooks only when
// `frames` is set. `onUpdate` lets a test act from inside the update phase.
struct HookLog : engine::Behaviour {
  HookLog(Log* log, std::string id, bool frames = false)
      : log(log), id(std::move(id)), frames(frames) {}
  Log* log;
  std::string id;
  bool frames;
  std::function<void(HookLog&)> onAwake, onUpdate;

  void Awake() override {
    log->push_back(id + ":Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { log->push_back(id + ":OnEnable"); }
  void Start() override { log->push_back(id + ":Start"); }
  void Update() override {
    if (frames) log->push_back(id + ":Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (frames) log->push_back(id + ":LateUpdate");
  }
  void OnDisable() override { log->push_back(id + ":OnDisable"); }
  void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};

// Adds an object with a HookLog named after it.
inline HookLog* AddLogged(Log& log, const std::string& name, engine::GameObject* parent = nullptr,
                          bool frames = false) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  return g->AddComponent<HookLog>(&log, name, frames);
}

}  // namespace enginetest
