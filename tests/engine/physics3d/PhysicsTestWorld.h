/*
 * Gives 3D physics tests a world that moves only when stepped, and fills it with boxes and bodies;
 * the world is entered for as long as the struct lives, so it must exist before objects are made.
 */
#pragma once
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

// A world stepped frame by frame on a manual clock, with helpers for boxes and bodies.
struct PhysicsTestWorld {
  engine::ManualClock clock;
  engine::World world{clock, "physics3d"};
  engine::World::Scope scope{world};

  void Step(int frames = 1, double interval = 1.0 / 30) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(interval);
      world.Frame();
    }
  }
  engine::physics3d::Physics& physics() { return engine::physics3d::Physics::Of(world); }

  engine::physics3d::BoxCollider* Box(const char* name, engine::Vec3 position, engine::Vec3 size,
                                      engine::GameObject* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    // Set after parenting and in world space, so a parent's own position does not shift the box.
    g->transform().SetPosition(position);
    auto* box = g->AddComponent<engine::physics3d::BoxCollider>();
    box->size = size;
    return box;
  }
  // Box and body share one object, so the collider can be reached through the returned body.
  engine::physics3d::Rigidbody* Body(const char* name, engine::Vec3 position, float mass = 1,
                                     engine::Vec3 size = {1, 1, 1}) {
    auto* box = Box(name, position, size);
    auto* body = box->gameObject()->AddComponent<engine::physics3d::Rigidbody>();
    body->mass = mass;
    return body;
  }
};
