/*
 * Builds small scenes for the physics tests: a helper creates a named object in the shared world,
 * places it, adds one collider and returns that collider for the test to adjust further. The shape
 * helpers all go through Object, and Floor goes through Box. PhysicsFixture joins the scene to a
 * gtest fixture, so each test begins with an empty world of its own and ends by resetting the one
 * global setting the tests change.
 */
#pragma once
// A world with helpers that place colliders in one line each.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace physicstest {

using engine::Vector3;
constexpr float kFrame = 1.f / 60.f;

struct PhysicsScene {
  engine::GameObject& Object(const std::string& name, const Vector3& position,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);  // relative to the parent, if any
    return object;
  }
  engine::BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger = false) {
    auto& box = Object(name, position).AddComponent<engine::BoxCollider>();
    // Full extents, not half: a size of 2 centred at z=10 has its near face at z=9.
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  engine::SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius,
                                 bool trigger = false) {
    auto& sphere = Object(name, position).AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  // The height includes both end caps, and direction picks the axis: 0 for x, 1 for y, 2 for z.
  engine::CapsuleCollider& Capsule(const std::string& name, const Vector3& position, float radius,
                                   float height, int direction = 1) {
    auto& capsule = Object(name, position).AddComponent<engine::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.direction = direction;
    return capsule;
  }
  // A character whose feet are at `feet`: a 2-unit capsule centred one unit up.
  engine::CharacterController& Character(const std::string& name, const Vector3& feet) {
    auto& controller = Object(name, feet).AddComponent<engine::CharacterController>();
    controller.center = Vector3(0, 1, 0);
    return controller;
  }
  // A floor whose top is at height y.
  engine::BoxCollider& Floor(float y = 0.f, float extent = 40.f) {
    // The box is 1 thick, so its centre goes half a unit below the wanted top.
    return Box("Floor", Vector3(0, y - 0.5f, 0), Vector3(extent, 1, extent));
  }

  engine::World world;
};

class PhysicsFixture : public ::testing::Test, public PhysicsScene {
 protected:
  // The switch is static and outlives the world, so a test that left it off would change the tests
  // after it.
  void TearDown() override { engine::Physics::queriesHitTriggers = true; }
};

}  // namespace physicstest
