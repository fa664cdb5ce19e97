#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/LoggedWorld.h"
#include "ui/kana/KanaTemplates.h"

// A player world with a screen canvas and the keyboard templates registered, its log captured.
struct KanaWorld : LoggedWorld {
  engine::GameObject* screen = nullptr;

  KanaWorld() : LoggedWorld("player") {}
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    KanaTemplates::Register();
    screen = MakeScreenCanvas();
  }
  // How many times the line was logged.
  size_t Logged(std::string_view line) const { return LoggedCount(line); }
};
