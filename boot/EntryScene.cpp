/*
 * Creates the one object whose Entry component runs start-up in this scene.
 */
#include "boot/EntryScene.h"

#include "boot/Entry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace boot {

void BuildEntryScene(engine::Scene& scene) {
  engine::GameObject::Create("Entry", scene)->AddComponent<common::Entry>();
}

}  // namespace boot
