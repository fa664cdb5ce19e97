/*
 * Holds the arguments of a state change that arrived while another was running, until the manager
 * can start it.
 */
#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "frame/scenes/FadeManager.h"
#include "frame/states/StateBase.h"

// One queued state change.
struct ChangeStateInfo {
  // May become null while queued; the entry is then skipped.
  engine::Ref<StateBase> state;
  FadeManager::FadeColorType fadeOutType = FadeManager::FadeColorType::None;
  FadeManager::FadeColorType fadeInType = FadeManager::FadeColorType::None;
  bool isPush = true;
  int32_t index = 0;
};
