/*
 * Sets up the world that the text tests run in and supplies builders for tables, masters,
 * managers, labels and fonts. SetUp makes a canvas and a managers object, and the label and
 * manager builders parent what they create under these, so call them after SetUp. A test usually
 * passes JSON through Table into Master, gives the result to AddTranslationManager, and then
 * checks returned strings, label text or captured log lines. Step advances the clock and runs the
 * frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/content/ContentAssets.h"
#include "ui/text/DeviceLanguage.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/text/TranslationManager.h"
#include "ui/text/TranslationMaster.h"

// A world on a manual clock with a canvas, an English device, and helpers to build the text
// managers from in-memory tables.
struct TextWorld : ::testing::Test {
  // Order matters here: world is built from clock and scope from world, and destruction runs in
  // reverse.
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  engine::World::Scope scope{world};
  engine::GameObject* canvas = nullptr;
  engine::GameObject* managers = nullptr;
  std::vector<std::string> log;
  // Declared after log, so it is destroyed before the vector its listener appends to.
  engine::Connection logConnection;

  void SetUp() override {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    // The line arrives as a view, so emplace_back stores an owned copy that can be compared later.
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::Screen::SetSize(1080, 1920);
    // Fixes the language so results do not depend on the machine; tests that need Japanese
    // override it again.
    common::DeviceLanguage::SetOverride(SystemLanguage::English);
    canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    managers = engine::GameObject::Create("Managers");
  }

  static std::shared_ptr<TextAsset> Table(std::string name, std::string json) {
    return std::make_shared<TextAsset>(TextAsset{std::move(name), std::move(json)});
  }
  // Keeps the tables in the order given, which decides the winner when two tables hold the same
  // key.
  static std::shared_ptr<common::TranslationMaster> Master(
      std::vector<std::shared_ptr<TextAsset>> tables,
      SystemLanguage defaultLanguage = SystemLanguage::English,
      std::vector<SystemLanguage> languages = {SystemLanguage::Japanese, SystemLanguage::English}) {
    return std::make_shared<common::TranslationMaster>(defaultLanguage, std::move(languages),
                                                       std::move(tables));
  }
  // The three entries cover a plain text, a text with a placeholder, and a key whose Japanese text
  // is empty.
  static std::shared_ptr<common::TranslationMaster> CommonMaster() {
    return Master({Table("t", R"({"data":[
        {"key":"common_close","ja":"閉じる","en":"Close"},
        {"key":"greeting","ja":"{0}さん、こんにちは","en":"Hello, {0}"},
        {"key":"empty_ja","ja":"","en":"only English"}]})")});
  }

  common::TranslationManager* AddTranslationManager(
      std::shared_ptr<common::TranslationMaster> master) {
    // The scope stays open until the return, so the master is assigned before it closes.
    engine::World::BuildScope build(world);
    auto* m = engine::GameObject::Create("TranslationManager", managers)
                  ->AddComponent<common::TranslationManager>();
    m->_translationMaster = std::move(master);
    return m;
  }
  common::TMPAssetManager* AddFontRegistry() {
    return engine::GameObject::Create("TMPAssetManager", managers)
        ->AddComponent<common::TMPAssetManager>();
  }

  engine::GameObject* LabelObject(const std::string& name, engine::Vec2 size = {600, 80}) {
    auto* go = engine::GameObject::Create(name, canvas);
    engine::ui::RectTransform::Ensure(go)->SetSizeDelta(size);
    go->AddComponent<engine::ui::Text>()->SetFontSize(36);
    return go;
  }

  static std::shared_ptr<FontAsset> Font(std::string name) {
    auto f = std::make_shared<FontAsset>();
    f->name = std::move(name);
    return f;
  }

  // Each frame is 1/30 s, so Step(30) covers one second. The clock moves first, so the frame sees
  // the new time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }

  // Compares whole lines, including markup such as colour tags; a substring does not match.
  bool Logged(std::string_view line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }
};
