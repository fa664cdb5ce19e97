/*
 * Time in these tests moves only when Step is called: it advances the manual clock and then runs
 * one world frame, so timing is exact and repeatable. Derived fixtures with a SetUp of their own
 * must call this one first, because it creates the managers that the pointers refer to.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "ui/dialog/DialogManager.h"
#include "ui/text/DeviceLanguage.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

// A player with the kit's resident managers (package tables, dialog templates) on a manual
// clock stepped in frames of 1/30 s.
struct DialogWorld : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30;
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  // Declared after clock and world because members are built in order and destroyed in reverse:
  // the scope ends before its world, and the world before its clock.
  engine::World::Scope scope{world};
  engine::GameObject* managers = nullptr;
  common::ui::dialog::DialogManager* dialogs = nullptr;
  common::TranslationManager* translation = nullptr;

  void SetUp() override {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    engine::Screen::SetSize(1080, 1920);
    common::DeviceLanguage::SetOverride(SystemLanguage::English);
    managers = engine::GameObject::Create("ManagerObjects");
    common::AddTextManagers(managers);
    dialogs = common::ui::dialog::DialogManager::Instance();
    translation = common::TranslationManager::Instance();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_NE(translation, nullptr);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so the frame sees the new time.
      clock.Advance(kFrame);
      world.Frame();
    }
  }
  // Frames covering `seconds` of game time (rounded up).
  void Run(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.999)); }

  static std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    return std::string(dir ? dir : ".") + "/" + name;
  }
};
