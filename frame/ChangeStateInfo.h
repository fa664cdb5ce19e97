/*
 * Carries a target state and the options of its change; left untouched, they ask for a push
 * without fades at index 0.
 */
#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "frame/FadeManager.h"
#include "frame/StateBase.h"

// One queued state change.
struct ChangeStateInfo {
  engine::Ref<StateBase> state;
  FadeManager::FadeColorType fadeOutType = FadeManager::FadeColorType::None;
  FadeManager::FadeColorType fadeInType = FadeManager::FadeColorType::None;
  bool isPush = true;
  int32_t index = 0;
};
