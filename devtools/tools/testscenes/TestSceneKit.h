#pragma once
// The look every test scene shares: a plain page with a title, text lines and buttons that
// call a component of the scene for as long as it lives.
#include <string>

#include "devtools/tools/DevUi.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/text/TranslationManager.h"

namespace devtools::testscenes {

inline const engine::Color kBackground = engine::Color::FromRGBA8(0xF4, 0xF1, 0xEA);
inline const engine::Color kInk = engine::Color::FromRGBA8(0x2B, 0x2B, 0x33);
inline const engine::Color kButton = engine::Color::FromRGBA8(0x2A, 0x6F, 0x97);

// A canvas at the reference size with a plain background and the scene's title. Without the
// background a camera's picture shows through.
inline engine::GameObject* Stage(engine::Scene& scene, const std::string& name,
                                 const std::string& title, bool background = true) {
  engine::GameObject* root = engine::GameObject::Create(name, scene);
  engine::GameObject* canvas = ui::MakeCanvas(root, "Canvas", 0);
  if (background) {
    engine::GameObject* back = engine::GameObject::Create("Background", canvas);
    ui::Stretch(back);
    ui::Panel(back, kBackground);
  }
  engine::GameObject* heading = engine::GameObject::Create("Title", canvas);
  ui::Place(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 100});
  ui::Label(heading, title, 56, kInk);
  return canvas;
}

inline engine::ui::Text* Line(engine::GameObject* canvas, const std::string& name, engine::Vec2 pos,
                              engine::Vec2 size, float fontSize) {
  engine::GameObject* go = engine::GameObject::Create(name, canvas);
  ui::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return ui::Label(go, "", fontSize, kInk);
}

// A button that calls `action` on `target` while it lives.
template <class T, class F>
engine::ui::Button* Button(engine::GameObject* canvas, const std::string& label, engine::Vec2 pos,
                           T* target, F action, engine::Vec2 size = {420, 120}) {
  auto* button = ui::MakeButton(canvas, label, label, kButton);
  ui::Place(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  button->onClick
      .Connect([ref = engine::Ref<T>(target), action] {
        if (auto* t = ref.Get()) action(*t);
      })
      .Release();
  return button;
}

// A scene opened on its own has no resident translation manager: texts built from keys need
// one of their own.
inline void EnsureTranslations(engine::GameObject* parent) {
  if (common::TranslationManager::Instance()) return;
  auto* go = engine::GameObject::Create("TranslationManager", parent);
  go->AddComponent<common::TranslationManager>()->_translationMaster =
      common::TranslationMaster::Load();
}

}  // namespace devtools::testscenes
