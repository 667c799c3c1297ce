#pragma once
// Soft dark where standing boxes meet the ground (walls on a level's floor), baked once into
// vertex colours when the ground is first enabled, so no frame pays for it. The ground's box
// becomes a slab whose top is a grid darkened near every occluder's foot; each occluder gets a
// shared box whose sides darken towards their foot. Occluders are the objects tagged
// `occluderTag` under the ground's parent whose bottom rests on the ground's top.
#include <string>

#include "engine/core/component.h"

namespace engine {

class GroundOcclusion : public Component {
 public:
  std::string occluderTag = "Border";
  float reach = 0.9f;       // units from a foot over which the ground darkens
  float strength = 0.4f;    // how much darker it is right at the foot (0..1)
  float footHeight = 0.6f;  // units up an occluder's side over which it darkens
  float gridStep = 0.25f;   // units between the ground's baked vertices

  void OnEnable() override;

 private:
  bool baked_ = false;
};

// How much light reaches a ground point `distance` units from an occluder's foot: 1 - strength
// at the foot, easing to 1 at `reach`.
float GroundLight(float distance, float reach, float strength);

}  // namespace engine
