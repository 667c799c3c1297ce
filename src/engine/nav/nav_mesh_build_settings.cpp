/*
 * Checks the settings in a fixed order and returns a sentence about the first one out of range, so
 * a caller sees one problem at a time.
 */
#include "engine/nav/nav_mesh_build_settings.h"

#include <cmath>

namespace engine {
namespace {

std::string NotPositive(const char* name, float value) {
  return std::string(name) + " must be a positive number, not " + std::to_string(value);
}

}  // namespace

std::string NavMeshBuildSettings::Validate() const {
  const std::pair<const char*, float> positive[] = {
      {"agentRadius", agentRadius}, {"agentHeight", agentHeight}, {"voxelSize", voxelSize}};
  for (const auto& [name, value] : positive) {
    // The finiteness test is needed beside the comparison: NaN is not <= 0 and infinity is
    // positive, so both would pass without it.
    if (!std::isfinite(value) || value <= 0.f) return NotPositive(name, value);
  }
  if (!std::isfinite(agentClimb) || agentClimb < 0.f) {
    return "agentClimb must be zero or more, not " + std::to_string(agentClimb);
  }
  if (!std::isfinite(agentSlope) || agentSlope <= 0.f || agentSlope >= 90.f) {
    return "agentSlope must be between 0 and 90 degrees, not " + std::to_string(agentSlope);
  }
  if (!std::isfinite(minRegionArea) || minRegionArea < 0.f) {
    return "minRegionArea must be zero or more, not " + std::to_string(minRegionArea);
  }
  // The grid must resolve the agent: a radius under one cell erodes nothing.
  if (voxelSize > agentRadius) {
    return "voxelSize (" + std::to_string(voxelSize) + ") must not exceed agentRadius (" +
           std::to_string(agentRadius) + ")";
  }
  // The defaults end here: a cell of 1/6 fits three times into a radius of 0.5. A cell exactly as
  // large as the radius passes too.
  return "";
}

}  // namespace engine
