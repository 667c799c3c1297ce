#pragma once
// The see-through-walls pick-up: the maze's wall material and the bridge material fade for
// `durationSeeThroughWall` seconds. The materials are shared, so every wall and bridge that
// draws with them turns see-through at once. The pick-up is destroyed at the end; it makes no
// timer display and leaves the player's own see-through flag alone.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class BuffTransparentWall : public engine::Component {
 public:
  // Editor values. Left empty, they are the level's theme wall material and the bridges' one.
  engine::MaterialPtr mazeWallMaterial;
  engine::MaterialPtr bridgeMaterial;
  float rotateSpeed = 3.5f;  // degrees per frame
  bool canPlayerSeeThroughWall = false;
  float durationSeeThroughWall = 5.f;
  float timerSeeThroughWall = 0.f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;

 private:
  void FindLevelMaterials();
  void End();
};

}  // namespace game
