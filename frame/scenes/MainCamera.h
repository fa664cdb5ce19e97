#pragma once
#include "engine/World.h"
#include "engine/render/Camera.h"

// The main camera: the one tagged "MainCamera", else the first one found; none without cameras.
inline engine::render::Camera* FindMainCamera(engine::World& world) {
  for (auto* c : world.FindObjectsOfType<engine::render::Camera>())
    if (c->gameObject()->Tag == "MainCamera") return c;
  return world.FindObjectOfType<engine::render::Camera>();
}
