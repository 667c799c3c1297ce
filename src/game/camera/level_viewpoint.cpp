#include "game/camera/level_viewpoint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/euler.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"

namespace game {
namespace {

using engine::Vector3;

constexpr int kSearchSteps = 40;
constexpr int kCentringRounds = 4;

// The eight corners of the maze's box: the floor's edges and the walls' tops.
std::array<Vector3, 8> Corners(float width, float depth, float wallHeight) {
  std::array<Vector3, 8> corners{};
  int i = 0;
  for (float y : {0.f, wallHeight}) {
    for (float x : {-width * 0.5f, width * 0.5f}) {
      for (float z : {-depth * 0.5f, depth * 0.5f}) corners[static_cast<size_t>(i++)] = Vector3(x, y, z);
    }
  }
  return corners;
}

// The camera looks along `forward`; `up` and `right` complete its frame.
struct Frame {
  Vector3 forward, up, right;
  float tanHalfHeight, tanHalfWidth;
};

Frame MakeFrame(const ViewpointSettings& settings, float free) {
  const float pitch = settings.pitchDegrees * engine::Mathf::Deg2Rad;
  const float tanHalf = std::tan(settings.fieldOfViewDegrees * 0.5f * engine::Mathf::Deg2Rad) * free;
  return {Vector3(0.f, -std::sin(pitch), std::cos(pitch)), Vector3(0.f, std::cos(pitch), std::sin(pitch)),
          Vector3(1.f, 0.f, 0.f), tanHalf, tanHalf * settings.aspect};
}

bool Inside(const Frame& frame, const Vector3& eye, const Vector3& point) {
  const Vector3 v = point - eye;
  const float ahead = glm::dot(v, frame.forward);
  return ahead > 0.f && std::abs(glm::dot(v, frame.up)) <= ahead * frame.tanHalfHeight &&
         std::abs(glm::dot(v, frame.right)) <= ahead * frame.tanHalfWidth;
}

template <class Corners>
bool SeesAll(const Frame& frame, const Vector3& eye, const Corners& corners) {
  for (const Vector3& corner : corners) {
    if (!Inside(frame, eye, corner)) return false;
  }
  return true;
}

// How far above (+) or below the picture's middle the maze's middle stands, as a tangent.
template <class Corners>
float VerticalImbalance(const Frame& frame, const Vector3& eye, const Corners& corners) {
  float lowest = 1e9f, highest = -1e9f;
  for (const Vector3& corner : corners) {
    const Vector3 v = corner - eye;
    const float slope = glm::dot(v, frame.up) / glm::dot(v, frame.forward);
    lowest = std::min(lowest, slope);
    highest = std::max(highest, slope);
  }
  return (lowest + highest) * 0.5f;
}

// The nearest distance back along the view from which a raised or lowered eye sees it all.
template <class Corners>
float NearestDistance(const Frame& frame, float shift, const Corners& corners, float span) {
  float near = 0.f, far = span * 8.f;
  for (int step = 0; step < kSearchSteps; ++step) {
    const float mid = (near + far) * 0.5f;
    (SeesAll(frame, frame.up * shift - frame.forward * mid, corners) ? far : near) = mid;
  }
  return far;
}

// The raise along the picture's up axis that centres the maze, for an eye that far back.
template <class Corners>
float CentringShift(const Frame& frame, float distance, const Corners& corners, float span) {
  float below = -span, above = span;
  for (int step = 0; step < kSearchSteps; ++step) {
    const float mid = (below + above) * 0.5f;
    (VerticalImbalance(frame, frame.up * mid - frame.forward * distance, corners) > 0.f ? below : above) = mid;
  }
  return (below + above) * 0.5f;
}

}  // namespace

Viewpoint FitLevelViewpoint(float width, float depth, float wallHeight, const ViewpointSettings& settings) {
  const std::array<Vector3, 8> corners = Corners(width, depth, wallHeight);
  const Frame frame = MakeFrame(settings, 1.f - 2.f * settings.margin);
  const float span = std::max({width, depth, wallHeight, 1.f});
  // Distance and centring depend on each other; a few rounds settle both, and the distance is
  // fitted last so the whole maze is always in the picture.
  float shift = 0.f;
  for (int round = 0; round < kCentringRounds; ++round) {
    shift = CentringShift(frame, NearestDistance(frame, shift, corners, span), corners, span);
  }
  const float distance = NearestDistance(frame, shift, corners, span);
  return {frame.up * shift - frame.forward * distance, engine::math::Euler(settings.pitchDegrees, 0.f, 0.f)};
}

bool ViewpointSees(const Viewpoint& viewpoint, const Vector3& point, const ViewpointSettings& settings) {
  const Frame frame{viewpoint.rotation * Vector3(0.f, 0.f, 1.f), viewpoint.rotation * Vector3(0.f, 1.f, 0.f),
                    viewpoint.rotation * Vector3(1.f, 0.f, 0.f),
                    std::tan(settings.fieldOfViewDegrees * 0.5f * engine::Mathf::Deg2Rad),
                    std::tan(settings.fieldOfViewDegrees * 0.5f * engine::Mathf::Deg2Rad) * settings.aspect};
  return Inside(frame, viewpoint.position, point);
}

}  // namespace game
