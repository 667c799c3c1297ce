/*
 * Bakes contact shading once into vertex colours, for a ground box and for the boxes standing on
 * it. OnEnable gathers the occluders through CollectOccluders, multiplies each one's GroundLight
 * factor into a grid of light values, and builds the ground's new mesh from that grid. It then
 * gives the occluders foot-shaded boxes, shared between those of equal height. Distances are
 * measured in the renderers' bounds, while the meshes are written as unit boxes from -0.5 to 0.5,
 * so the objects' own transforms still size them.
 */
#include "engine/render/ground_occlusion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/bounds.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kMaxGridCells = 512;  // along each side of the ground
constexpr float kRestingGap = 0.05f;  // how far above the ground's top an occluder's foot may be

// Walks the tree below root depth first; root itself is not tested, and children of an object that
// doesn't qualify are still visited. An object is taken only if it has both a MeshFilter and a
// Renderer, which is why OnEnable can use both later without checking.
void CollectOccluders(Transform& root, const std::string& tag, float groundTop,
                      std::vector<GameObject*>& out) {
  for (Transform* child : root.children()) {
    GameObject& object = child->gameObject();
    if (object.tag == tag && object.GetComponent<MeshFilter>()) {
      if (Renderer* renderer = object.GetComponent<Renderer>()) {
        if (std::abs(renderer->bounds().min().y - groundTop) <= kRestingGap) out.push_back(&object);
      }
    }
    CollectOccluders(*child, tag, groundTop, out);
  }
}

// The unit box with each side split `foot` of the way up: darker at the bottom, full above.
std::shared_ptr<const Mesh> FootShadedBox(float foot, float darkest) {
  MeshBuilder b;
  const Color dark{darkest, darkest, darkest, 1}, full{1, 1, 1, 1};
  // Pushes one colour for each vertex, so the two lists stay in step. Calls nested in QuadFace's
  // arguments may run in any order; that is harmless because each returns the index of its own
  // vertex.
  auto add = [&b](Vector3 p, Vector3 n, Vector2 uv, const Color& c) {
    b.colors.push_back(c);
    return b.Add(p, n, uv);
  };
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vector3 n(0.f);
      n[axis] = sign;
      // The cross product with the y axis is zero for the top and bottom faces, so those take x as
      // their across direction instead.
      const Vector3 across = axis == 1 ? Vector3(1, 0, 0) : glm::cross(Vector3(0, 1, 0), n);
      const Vector3 centre = n * 0.5f;
      if (axis == 1) {
        const Vector3 v = glm::cross(n, across);
        const Color& c = sign > 0.f ? full : dark;
        b.QuadFace(add(centre - across * 0.5f - v * 0.5f, n, {0, 0}, c),
                   add(centre + across * 0.5f - v * 0.5f, n, {1, 0}, c),
                   add(centre + across * 0.5f + v * 0.5f, n, {1, 1}, c),
                   add(centre - across * 0.5f + v * 0.5f, n, {0, 1}, c));
        continue;
      }
      // A side: bottom edge, the split, top edge.
      const float heights[3] = {-0.5f, -0.5f + foot, 0.5f};
      const Color* colours[3] = {&dark, &full, &full};
      uint32_t left[3], right[3];
      for (int i = 0; i < 3; ++i) {
        const Vector3 up(0, heights[i], 0);
        left[i] = add(centre - across * 0.5f + up, n, {0, heights[i] + 0.5f}, *colours[i]);
        right[i] = add(centre + across * 0.5f + up, n, {1, heights[i] + 0.5f}, *colours[i]);
      }
      for (int i = 0; i < 2; ++i) b.QuadFace(left[i], right[i], right[i + 1], left[i + 1]);
    }
  }
  return b.Finish("Foot-shaded box");
}

}  // namespace

// Falls off with the square of the remaining distance. With reach 0.9 and strength 0.4, a point
// 0.45 away has t = 0.5 and gets 1 - 0.4 * 0.25 = 0.9; at the foot it gets 0.6. A negative
// distance counts as 0, and a reach of 0 or less means no darkening.
float GroundLight(float distance, float reach, float strength) {
  if (reach <= 0.f || distance >= reach) return 1.f;
  const float t = 1.f - std::max(distance, 0.f) / reach;
  return 1.f - std::clamp(strength, 0.f, 1.f) * t * t;
}

void GroundOcclusion::OnEnable() {
  if (baked_) return;
  // Set before the components are looked up, so later enables do nothing, even when this one found
  // no MeshFilter or Renderer.
  baked_ = true;
  MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  Renderer* renderer = gameObject().GetComponent<Renderer>();
  if (!filter || !renderer) return;
  const Bounds ground = renderer->bounds();
  const float top = ground.max().y;
  std::vector<GameObject*> occluders;
  // Searching from the parent finds the ground's siblings and everything below them; a ground
  // without a parent searches only its own descendants.
  CollectOccluders(transform().parent() ? *transform().parent() : transform(), occluderTag, top,
                   occluders);

  // The ground: a grid on top, plain sides and bottom.
  const float step = std::max(gridStep, 0.05f);
  // A ground 10 units wide at step 0.25 gets 40 columns and so 41 points across. One 200 units
  // wide would need 800 and is held to 512, which makes its cells wider than gridStep.
  const int columns = std::clamp(static_cast<int>(std::lround(ground.size().x / step)), 1, kMaxGridCells);
  const int rows = std::clamp(static_cast<int>(std::lround(ground.size().z / step)), 1, kMaxGridCells);
  MeshBuilder b;
  std::vector<float> light(static_cast<size_t>((columns + 1) * (rows + 1)), 1.f);
  auto gridIndex = [columns](int c, int r) { return static_cast<size_t>(r * (columns + 1) + c); };
  // Each occluder darkens only the grid points within its reach.
  for (GameObject* occluder : occluders) {
    const Bounds box = occluder->GetComponent<Renderer>()->bounds();
    const float x0 = ground.min().x, z0 = ground.min().z;
    // The real cell size, which rounding and the limits above can make different from step.
    const float dx = ground.size().x / static_cast<float>(columns), dz = ground.size().z / static_cast<float>(rows);
    // Rounding outwards keeps every point within reach, and the extra ones get a factor of 1. An
    // occluder too far outside the ground leaves c0 above c1 or r0 above r1, so the loops don't
    // run.
    const int c0 = std::max(0, static_cast<int>(std::floor((box.min().x - reach - x0) / dx)));
    const int c1 = std::min(columns, static_cast<int>(std::ceil((box.max().x + reach - x0) / dx)));
    const int r0 = std::max(0, static_cast<int>(std::floor((box.min().z - reach - z0) / dz)));
    const int r1 = std::min(rows, static_cast<int>(std::ceil((box.max().z + reach - z0) / dz)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        const float x = x0 + dx * static_cast<float>(c), z = z0 + dz * static_cast<float>(r);
        // Distance along x from the point to the box's footprint, 0 when the point lies between
        // its sides. Points under the box therefore get the full darkening.
        const float ox = std::max({box.min().x - x, 0.f, x - box.max().x});
        const float oz = std::max({box.min().z - z, 0.f, z - box.max().z});
        light[gridIndex(c, r)] *= GroundLight(std::sqrt(ox * ox + oz * oz), reach, strength);
      }
    }
  }
  const Vector3 up(0, 1, 0);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(columns);
      const float v = static_cast<float>(r) / static_cast<float>(rows);
      // Factors multiply where occluders meet, so this floor keeps corners from going darker than
      // a single foot: at strength 0.4, 0.6 * 0.6 = 0.36 is raised to 0.6.
      const float k = std::max(light[gridIndex(c, r)], 1.f - strength);
      b.colors.push_back({k, k, k, 1});
      // Vertices are added row by row, the order gridIndex counts in, so its result serves as the
      // vertex index below. This relies on the builder being empty when the grid starts.
      b.Add(Vector3(u - 0.5f, 0.5f, v - 0.5f), up, {u, v});
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      b.QuadFace(static_cast<uint32_t>(gridIndex(c, r)), static_cast<uint32_t>(gridIndex(c + 1, r)),
                 static_cast<uint32_t>(gridIndex(c + 1, r + 1)), static_cast<uint32_t>(gridIndex(c, r + 1)));
    }
  }
  for (const Vector3& n : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1),
                           Vector3(0, -1, 0)}) {
    // Any axis at right angles to the normal will do; y serves the sides, but the bottom's normal
    // lies along y, so it takes x.
    const Vector3 a = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 d = glm::cross(n, a);
    const Vector3 centre = n * 0.5f;
    uint32_t corners[4];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      b.colors.push_back({1, 1, 1, 1});
      corners[i] = b.Add(centre + a * (0.5f * signs[i][0]) + d * (0.5f * signs[i][1]), n,
                         {signs[i][0] * 0.5f + 0.5f, signs[i][1] * 0.5f + 0.5f});
    }
    b.QuadFace(corners[0], corners[1], corners[2], corners[3]);
  }
  filter->SetSharedMesh(b.Finish("Ground with baked occlusion"));

  // The occluders: one foot-shaded box per height (a level's walls share one, and still batch).
  std::map<int, std::shared_ptr<const Mesh>> boxes;
  for (GameObject* occluder : occluders) {
    const float height = occluder->GetComponent<Renderer>()->bounds().size().y;
    if (height <= 0.f) continue;
    // Heights are keyed in hundredths of a unit: 2.001 and 2.004 both give 200 and share the box
    // built for whichever comes first.
    std::shared_ptr<const Mesh>& box = boxes[static_cast<int>(std::lround(height * 100.f))];
    // The foot becomes a fraction of the height: 0.6 on a box 3 high is 0.2, and on one lower than
    // 0.6 it is capped at 1. At strength 0.4 the darkest colour is 0.7.
    if (!box) box = FootShadedBox(std::min(footHeight / height, 1.f), 1.f - strength * 0.75f);
    occluder->GetComponent<MeshFilter>()->SetSharedMesh(box);
  }
}

ENGINE_COMPONENT(GroundOcclusion) {
  t.field("occluderTag", &GroundOcclusion::occluderTag)
      .field("reach", &GroundOcclusion::reach)
      .field("strength", &GroundOcclusion::strength)
      .field("footHeight", &GroundOcclusion::footHeight)
      .field("gridStep", &GroundOcclusion::gridStep);
}

}  // namespace engine
