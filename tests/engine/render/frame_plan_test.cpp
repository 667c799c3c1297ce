/*
 * Builds small worlds, runs PrepareFrame on them and checks the resulting plan: which items each
 * camera pass holds, in what order and with which mesh, and what the shadow map and the lighting
 * receive. Nothing is drawn. The fixture owns a world with one main camera; a test adds objects
 * through its helpers, plans a frame and reads the items. The same plan object is filled again by
 * each call, so a pass must be read before the next frame is planned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_mode.h"
#include "engine/render/render_textures.h"
#include "engine/render/shadow_area.h"

namespace engine {
namespace {

// A camera at the origin looking along +z, and helpers to place things in front of it.
class FramePlanTest : public ::testing::Test {
 protected:
  FramePlanTest() {
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    camera = &eye.AddComponent<Camera>();
  }

  // The box is a unit cube centred at height 0, so with the fixture's camera its item has the
  // depth z. The renderer is returned for further changes, such as scaling or disabling.
  MeshRenderer& Box(const char* name, float z, MaterialPtr material, float x = 0.f) {
    GameObject& box = CreatePrimitive(world, PrimitiveType::Cube, name, nullptr, std::move(material));
    box.transform().SetPosition({x, 0.f, z});
    return *box.GetComponent<MeshRenderer>();
  }
  // Each call makes a separate material, so two items share state only when a test hands both the
  // same pointer.
  static MaterialPtr WithMode(RenderMode mode) {
    auto m = std::make_shared<Material>();
    ApplyRenderMode(*m, mode);
    return m;
  }
  // Needs an enabled camera, because it takes the last pass; the test without one calls
  // PrepareFrame itself. With the fixture's single camera the last pass is that camera's.
  const CameraPass& Plan(int width = 320, int height = 240) {
    PrepareFrame(world, width, height, plan);
    EXPECT_GE(plan.passCount, 1u);
    return plan.passes[plan.passCount - 1];
  }
  static std::vector<float> Depths(const CameraPass& pass) {
    std::vector<float> depths;
    for (const DrawItem& item : pass.items) depths.push_back(item.depth);
    return depths;
  }

  // Declared first and so destroyed last: `camera` points into it, and the plan's items hold plain
  // pointers to the materials its renderers use.
  World world;
  Camera* camera = nullptr;
  FramePlan plan;
};

TEST_F(FramePlanTest, QueuesOrderOpaqueCutoutShadowsThenTransparent) {
  // Registered in the reverse of the order they must be drawn in.
  Box("fade", 5, WithMode(RenderMode::Fade));
  Box("cutout", 5, WithMode(RenderMode::Cutout));
  GameObject& character = world.CreateGameObject("Character");
  character.transform().SetPosition({0, 0, 6});
  character.AddComponent<BlobShadow>();
  Box("opaque", 5, WithMode(RenderMode::Opaque));
  const CameraPass& pass = Plan();
  std::vector<int> queues;
  for (const DrawItem& item : pass.items) queues.push_back(item.queue);
  // Opaque, cutout, blob shadow, fade. The shadow comes after the solid surfaces it darkens and
  // before the transparent ones that blend over it.
  EXPECT_EQ(queues, (std::vector<int>{2000, 2450, 2900, 3000}));
  EXPECT_EQ(pass.items[2].kind, DrawKind::Shadow);
}

// With a sun and a shadow area, the map takes over from the blobs inside the area; a blob
// outside it still shows where its character stands. Only opaque meshes above the ground cast.
TEST_F(FramePlanTest, ShadowAreaCastsOpaqueMeshesAndRetiresBlobsInsideIt) {
  world.CreateGameObject("Sun").AddComponent<Light>();
  MeshRenderer& floor = Box("floor", 10, WithMode(RenderMode::Opaque));
  // Centred on (0, 0, 10), the floor now spans x from -3 to 3 and has its top at y 0.1. The stone
  // at x 2 and the blob at 1 are inside that span; the blob at 5 and the box at 100 are outside.
  floor.transform().SetLocalScale({6, 0.2f, 10});
  Box("stone", 10, WithMode(RenderMode::Opaque), 2.f);
  Box("glass", 10, WithMode(RenderMode::Fade), -2.f);
  Box("far away", 10, WithMode(RenderMode::Opaque), 100.f);
  auto blob = [this](float x) {
    GameObject& character = world.CreateGameObject("Character");
    character.transform().SetPosition({x, 0.1f, 10});
    character.AddComponent<BlobShadow>();
  };
  blob(1.f);
  blob(5.f);
  auto count = [](const CameraPass& pass, DrawKind kind) {
    return std::count_if(pass.items.begin(), pass.items.end(),
                         [kind](const DrawItem& item) { return item.kind == kind; });
  };
  // A sun alone makes no shadow map: without a ShadowArea both blobs are drawn.
  EXPECT_EQ(count(Plan(), DrawKind::Shadow), 2);
  EXPECT_FALSE(plan.shadow.enabled);

  floor.gameObject().AddComponent<ShadowArea>().height = 3.f;
  EXPECT_EQ(count(Plan(), DrawKind::Shadow), 1);
  ASSERT_TRUE(plan.shadow.enabled);
  ASSERT_EQ(plan.shadow.casters.size(), 1u);  // the stone; the floor only receives
  // Column 3 of a glm model matrix is the translation, so an x of 2 identifies the stone. The
  // glass is left out for its mode, the far box for its place.
  EXPECT_NEAR(plan.shadow.casters[0].model[3].x, 2.f, 1e-5f);
  // The height is measured from the floor's top at 0.1, not from its centre.
  EXPECT_NEAR(plan.shadow.area.max().y, 0.1f + 3.f, 1e-4f);
}

TEST_F(FramePlanTest, TransparentItemsGoBackToFrontOpaqueFrontToBack) {
  MaterialPtr glass = WithMode(RenderMode::Transparent);
  MaterialPtr stone = WithMode(RenderMode::Opaque);
  // The depths are out of order and the two materials alternate, so the expected order cannot come
  // from the order of creation.
  for (float z : {4.f, 12.f, 8.f, 20.f}) {
    Box("glass", z, glass);
    Box("stone", z, stone);
  }
  const CameraPass& pass = Plan();
  ASSERT_EQ(pass.items.size(), 8u);
  const std::vector<float> depths = Depths(pass);
  // The opaque half runs near to far, so that near surfaces hide far ones early. The transparent
  // half runs far to near, because each pane must blend over what is already behind it.
  EXPECT_EQ(depths, (std::vector<float>{4, 8, 12, 20, 20, 12, 8, 4}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pass.items[i].material, stone.get());
}

TEST_F(FramePlanTest, ModeSwitchMovesAWallBetweenGroupsNextFrame) {
  MaterialPtr wall = WithMode(RenderMode::Opaque);
  Box("wall", 10, wall);
  Box("near", 5, WithMode(RenderMode::Fade));
  // The opaque wall goes first although it is farther away than the fading box.
  EXPECT_EQ(Plan().items.front().material, wall.get());
  // The material is changed in place and the renderer is not touched, so the next plan has to read
  // the queue from the material again.
  ApplyRenderMode(*wall, RenderMode::Fade);
  // Both transparent now: the farther wall is drawn first.
  const CameraPass& pass = Plan();
  EXPECT_EQ(pass.items.front().material, wall.get());
  EXPECT_EQ(pass.items.front().queue, 3000);
}

TEST_F(FramePlanTest, OpaqueItemsWithSharedStateAreAdjacent) {
  MaterialPtr a = WithMode(RenderMode::Opaque), b = WithMode(RenderMode::Opaque);
  // Two equal but separate materials alternate over the depths 3 to 8. Sorted by depth alone they
  // would switch five times; grouped, they switch once.
  for (int i = 0; i < 6; ++i) Box("box", 3.f + static_cast<float>(i), i % 2 ? a : b);
  const CameraPass& pass = Plan();
  int switches = 0;
  for (size_t i = 1; i < pass.items.size(); ++i) {
    switches += pass.items[i].material != pass.items[i - 1].material;
  }
  EXPECT_EQ(switches, 1);
}

// A floor under everything is one item as deep as its middle: the walls nearer than that go
// first, so the early depth test spares the floor they cover; the far walls' group goes after.
TEST_F(FramePlanTest, OpaqueGroupsGoNearFirstByTheirNearestItem) {
  MaterialPtr floor = WithMode(RenderMode::Opaque), nearWalls = WithMode(RenderMode::Opaque),
              farWalls = WithMode(RenderMode::Opaque);
  // Centred at 20 and 30 long, the floor reaches from depth 5 to 35 but sorts as 20.
  Box("floor", 20.f, floor).transform().SetLocalScale({40.f, 1.f, 30.f});
  // Each pair is added farther one first. The groups must be ordered by their nearest items, 3, 20
  // and 30, and the items inside a group near to far, so 3 comes before 6.
  for (float z : {6.f, 3.f}) Box("near wall", z, nearWalls, 1.f);
  for (float z : {40.f, 30.f}) Box("far wall", z, farWalls, -1.f);
  const CameraPass& pass = Plan();
  ASSERT_EQ(pass.items.size(), 5u);
  const std::vector<const Material*> expected = {nearWalls.get(), nearWalls.get(), floor.get(),
                                                 farWalls.get(), farWalls.get()};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(pass.items[i].material, expected[i]) << i;
  EXPECT_EQ(Depths(pass), (std::vector<float>{3, 6, 20, 30, 40}));
}

// Round parts a few pixels across draw with few facets; near ones, and shapes without a coarse
// stand-in, keep their own mesh. In the shadow map the measure is its texels.
TEST_F(FramePlanTest, SmallRoundPartsDrawWithTheirCoarseStandIn) {
  const std::shared_ptr<const Mesh> sphere = SharedPrimitiveMesh(PrimitiveType::Sphere);
  const Mesh* coarse = CoarseStandIn(sphere.get());
  ASSERT_NE(coarse, nullptr);
  EXPECT_LT(coarse->triangles().size() * 4, sphere->triangles().size());
  EXPECT_EQ(CoarseStandIn(SharedPrimitiveMesh(PrimitiveType::Cube).get()), nullptr);
  struct Case {
    PrimitiveType type;
    float distance;
    float size;
    bool coarse;
  } cases[] = {
      {PrimitiveType::Sphere, 3.f, 0.5f, false},    // about 35 pixels across
      {PrimitiveType::Sphere, 60.f, 0.5f, true},    // about 2
      {PrimitiveType::Sphere, 3.f, 0.02f, true},    // an eye's pupil
      {PrimitiveType::Capsule, 80.f, 0.5f, true},
      {PrimitiveType::Cube, 80.f, 0.5f, false},     // no stand-in for a box
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, so the pass holds just the one part.
    World scene;
    GameObject& eye = scene.CreateGameObject("Main Camera");
    // At distance 3 a view of 60 degrees is 2 * 3 * tan(30) = 3.46 units high. Over 240 pixels a
    // part of 0.5 covers 0.5 / 3.46 * 240, about 35, and one of 0.02 about 1.4.
    eye.AddComponent<Camera>().fieldOfView = 60.f;
    GameObject& part = CreatePrimitive(scene, c.type, "part", nullptr, WithMode(RenderMode::Opaque));
    part.transform().SetPosition({0, 0, c.distance});
    part.transform().SetLocalScale(Vector3(c.size));
    FramePlan framePlan;
    PrepareFrame(scene, 320, 240, framePlan);
    ASSERT_EQ(framePlan.passes[0].items.size(), 1u);
    const Mesh* own = SharedPrimitiveMesh(c.type).get();
    EXPECT_EQ(framePlan.passes[0].items[0].mesh, c.coarse ? CoarseStandIn(own) : own)
        << static_cast<int>(c.type) << " at " << c.distance;
  }

  // A 2048 map over a 40-unit floor: texels of about 2 cm. A head casts with its own mesh, a
  // hand with the stand-in.
  world.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({90, 0, 0});
  MeshRenderer& floor = Box("floor", 10, WithMode(RenderMode::Opaque));
  floor.transform().SetLocalScale({40, 0.2f, 40});
  floor.gameObject().AddComponent<ShadowArea>();
  GameObject& head = CreatePrimitive(world, PrimitiveType::Sphere, "head", nullptr, WithMode(RenderMode::Opaque));
  head.transform().SetPosition({0, 1, 10});
  head.transform().SetLocalScale(Vector3(0.6f));
  GameObject& hand = CreatePrimitive(world, PrimitiveType::Sphere, "hand", nullptr, WithMode(RenderMode::Opaque));
  hand.transform().SetPosition({1, 1, 10});
  hand.transform().SetLocalScale(Vector3(0.2f));
  Plan();
  ASSERT_EQ(plan.shadow.casters.size(), 2u);
  std::vector<const Mesh*> meshes = {plan.shadow.casters[0].mesh, plan.shadow.casters[1].mesh};
  std::sort(meshes.begin(), meshes.end(), [](const Mesh* a, const Mesh* b) {
    return a->triangles().size() > b->triangles().size();
  });
  EXPECT_EQ(meshes[0], sphere.get());
  EXPECT_EQ(meshes[1], coarse);
}

TEST_F(FramePlanTest, OnlyVisibleEnabledRenderersOnSeenLayersAreDrawn) {
  MaterialPtr m = WithMode(RenderMode::Opaque);
  Box("ahead", 10, m);
  Box("behind", -10, m);
  Box("far right", 10, m, 100.f);
  Box("beyond far plane", 2000, m);
  Box("disabled", 10, m).SetEnabled(false);
  MeshRenderer& hidden = Box("inactive", 10, m);
  hidden.gameObject().SetActive(false);
  MeshRenderer& layered = Box("ui layer", 10, m);
  layered.gameObject().layer = 5;
  // Clears the bit of layer 5 alone, so the camera still sees the other layers.
  camera->cullingMask = ~(1 << 5);
  const CameraPass& pass = Plan();
  ASSERT_EQ(pass.items.size(), 1u);
  EXPECT_EQ(pass.items[0].model[3].z, 10.f);
  // Activity is checked anew for each frame: the box returns without being registered again.
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Plan().items.size(), 2u);
}

TEST_F(FramePlanTest, RenderTextureCamerasRenderFirstAtTheirTargetSize) {
  GameObject& preview = world.CreateGameObject("Preview Camera");
  Camera& previewCamera = preview.AddComponent<Camera>();
  previewCamera.depth = 50;  // depth orders cameras within their group only
  previewCamera.targetTexture = world.service<RenderTextures>().Get("SkinPreview", 128, 256);
  GameObject& overlay = world.CreateGameObject("Overlay Camera");
  Camera& overlayCamera = overlay.AddComponent<Camera>();
  // Created last but lower in depth, so within the screen group it comes before the main camera.
  overlayCamera.depth = -1;

  PrepareFrame(world, 640, 360, plan);
  ASSERT_EQ(plan.passCount, 3u);
  EXPECT_EQ(plan.passes[0].camera, &previewCamera);
  EXPECT_EQ(plan.passes[0].target, previewCamera.targetTexture.get());
  EXPECT_EQ(plan.passes[0].width, 128);
  EXPECT_EQ(plan.passes[0].height, 256);
  // The projection follows the target's shape (aspect 0.5), not the screen's.
  EXPECT_NEAR(plan.passes[0].projection[1][1] / plan.passes[0].projection[0][0], 0.5f, 1e-4f);
  EXPECT_EQ(plan.passes[1].camera, &overlayCamera);
  EXPECT_EQ(plan.passes[2].camera, camera);
  EXPECT_EQ(plan.passes[2].target, nullptr);
  EXPECT_EQ(plan.passes[2].width, 640);

  // Cleared target: the camera goes back to the screen group.
  previewCamera.targetTexture.reset();
  PrepareFrame(world, 640, 360, plan);
  // Now that it shares the screen group, its depth of 50 puts it after the main camera.
  EXPECT_EQ(plan.passes[2].camera, &previewCamera);
}

TEST_F(FramePlanTest, BrightestDirectionalLightIsTheSun) {
  // The dim light is created first, so taking the first directional light found would pick the
  // wrong one.
  GameObject& dim = world.CreateGameObject("Dim");
  dim.AddComponent<Light>().intensity = 0.2f;
  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
  sun.AddComponent<Light>().intensity = 1.5f;
  // Six lamps reach the limit of kMaxPointLights, beyond which the list must not grow.
  for (int i = 0; i < 6; ++i) {
    Light& lamp = world.CreateGameObject("Lamp").AddComponent<Light>();
    lamp.type = LightType::Point;
  }
  Plan();
  EXPECT_TRUE(plan.lighting.hasSun);
  EXPECT_NEAR(plan.lighting.sunDirection.y, -1.f, 1e-5f);
  // The colour already includes the intensity, so 1.5 shows that the brighter light was chosen and
  // the 0.2 of the other was not added.
  EXPECT_NEAR(plan.lighting.sunColor.r, 1.5f, 1e-5f);
  EXPECT_EQ(plan.lighting.pointLights.size(), Lighting::kMaxPointLights);
}

TEST_F(FramePlanTest, ParticlesAreSortedWithTransparentGeometry) {
  Box("near glass", 3, WithMode(RenderMode::Fade));
  GameObject& effect = world.CreateGameObject("Effect");
  effect.transform().SetPosition({0, 0, 9});
  // The three particles form a single item, sorted at the effect's depth of 9 between the two
  // panes.
  effect.AddComponent<ParticleSystem>().Emit(3);
  Box("far glass", 15, WithMode(RenderMode::Fade));
  const CameraPass& pass = Plan();
  EXPECT_EQ(Depths(pass), (std::vector<float>{15, 9, 3}));
  EXPECT_EQ(pass.items[1].kind, DrawKind::Particles);
}

TEST_F(FramePlanTest, NoCameraNoPasses) {
  camera->SetEnabled(false);
  Box("box", 5, WithMode(RenderMode::Opaque));
  // Called directly because Plan() expects at least one pass.
  PrepareFrame(world, 100, 100, plan);
  EXPECT_EQ(plan.passCount, 0u);
  // A disabled camera is not found as the main one even though it keeps its tag; enabling it is
  // enough to bring it back.
  EXPECT_EQ(Camera::main(), nullptr);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
}  // namespace engine
