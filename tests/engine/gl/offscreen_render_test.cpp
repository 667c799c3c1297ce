/*
 * Renders small scenes through the GL renderer without a visible window and checks the colours of
 * single pixels. One context and one renderer serve the whole suite, while each test gets its own
 * world with a camera and a sun. A test fills the world and calls Draw, which turns it into a
 * frame plan, renders the plan and reads the pixels back, so a later change to the scene needs
 * another Draw. Colours are held against loose bounds, which leaves room for small differences in
 * shading and rounding between drivers.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_renderer.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_mode.h"
#include "engine/render/render_textures.h"
#include "engine/render/shadow_area.h"

namespace engine {
namespace {

constexpr int kSize = 96;

// One GL context for the suite; every test is skipped when none can be made.
class OffscreenRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    gl::ContextOptions options;
    options.width = options.height = kSize;
    options.visible = false;
    options.allowOffscreen = true;
    context_ = gl::GlContext::Create(options, error).release();
    if (!context_) {
      // The renderer stays null from here on, and the reason makes SetUp skip each test before it
      // is used.
      skipReason_ = error;
      return;
    }
    renderer_ = new gl::GlRenderer();
    // Init returns a message only on failure; the tests are then skipped, and both objects wait
    // for teardown.
    if (std::string init = renderer_->Init(); !init.empty()) skipReason_ = init;
  }
  static void TearDownTestSuite() {
    // The renderer goes first because its GL objects can be freed only while the context exists.
    // After a failed setup both may be null, which delete accepts.
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << "no GL context: " << skipReason_;
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    sun = &world.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({0, 0, 0});  // shining along +z, straight at what we see
    sun->AddComponent<Light>();
  }

  // Each box gets its own material, so its colour and mode affect no other. It sits on the z axis,
  // straight ahead of a camera at the origin, and so covers the centre pixel.
  GameObject& Box(const Color& color, float z, RenderMode mode = RenderMode::Opaque) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    ApplyRenderMode(*material, mode);
    GameObject& box = CreatePrimitive(world, PrimitiveType::Cube, "Box", nullptr, material);
    box.transform().SetPosition({0, 0, z});
    return box;
  }
  // The frame is planned for the screen size and drawn at the framebuffer size; the two differ
  // only when a test passes different values.
  PixelImage Draw(const DrawList2D* ui = nullptr, int framebuffer = kSize, int screen = kSize) {
    PrepareFrame(world, screen, screen, plan);
    renderer_->Render(plan, ui, framebuffer, framebuffer);
    return renderer_->ReadFramebuffer(framebuffer, framebuffer);
  }
  static const uint8_t* Pixel(const PixelImage& image, int x, int y) {
    // Four bytes a pixel, rows from the top: x = 2, y = 2 in a 96-wide image is byte (2 * 96 + 2)
    // * 4 = 776. The pointer is good only as long as the image.
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  }

  static inline gl::GlContext* context_ = nullptr;
  static inline gl::GlRenderer* renderer_ = nullptr;
  static inline std::string skipReason_;
  World world;
  Camera* camera = nullptr;
  GameObject* sun = nullptr;
  FramePlan plan;
};

TEST_F(OffscreenRender, LitOpaqueBoxOnClearedBackground) {
  Box({1, 0, 0, 1}, 4);
  const PixelImage image = Draw();
  const uint8_t* centre = Pixel(image, kSize / 2, kSize / 2);
  EXPECT_GT(centre[0], 150);
  EXPECT_LT(centre[1], 40);
  EXPECT_LT(centre[2], 40);
  const uint8_t* corner = Pixel(image, 2, 2);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 10);
  EXPECT_EQ(corner[3], 255);
}

TEST_F(OffscreenRender, FadeBlendsOverWhatIsBehindAndDoesNotHideIt) {
  Box({1, 0, 0, 1}, 6);
  Box({0, 1, 0, 0.5f}, 3, RenderMode::Fade);
  const PixelImage blended = Draw();
  const uint8_t* mixed = Pixel(blended, kSize / 2, kSize / 2);
  EXPECT_GT(mixed[0], 50) << "the red box shows through";
  EXPECT_GT(mixed[1], 50) << "the faded box is drawn";
  // The same box opaque hides the red one.
  Box({0, 1, 0, 0.5f}, 2, RenderMode::Opaque);
  // The opaque box stands nearest, at z = 2, and has the same alpha of 0.5, so hiding the red box
  // shows that opaque mode ignores alpha.
  const PixelImage covered = Draw();
  const uint8_t* hidden = Pixel(covered, kSize / 2, kSize / 2);
  EXPECT_LT(hidden[0], 30);
  EXPECT_GT(hidden[1], 100);
}

TEST_F(OffscreenRender, RenderTextureCameraFeedsA2DImage) {
  // A second camera sees a blue box on its own layer and renders it into a target...
  GameObject& box = Box({0, 0, 1, 1}, 3);
  box.layer = 8;
  // Bit 8 is cleared here and is the only one set in the preview camera's mask, so the two cameras
  // share no layer.
  camera->cullingMask = ~(1 << 8);
  GameObject& previewEye = world.CreateGameObject("Preview Camera");
  Camera& preview = previewEye.AddComponent<Camera>();
  preview.cullingMask = 1 << 8;
  preview.backgroundColor = {1, 1, 1, 1};
  preview.targetTexture = world.service<RenderTextures>().Get("Preview", 32, 32);
  // ...which the 2D layer shows in the top-left quarter of the screen.
  DrawList2D ui;
  ui.screenWidth = ui.screenHeight = kSize;
  DrawItem2D image;
  const float h = kSize / 2.f;
  image.quad.corners[0] = {0, 0};
  image.quad.corners[1] = {h, 0};
  image.quad.corners[2] = {h, h};
  image.quad.corners[3] = {0, h};
  // A plain pointer: the preview camera's targetTexture keeps the texture alive while it is drawn.
  image.quad.texture = preview.targetTexture.get();
  ui.items.push_back(image);
  // A solid shape after it shares the batch but must not sample the image.
  DrawItem2D solid = image;
  solid.quad.texture = nullptr;
  solid.quad.color = {1, 0, 0, 1};
  for (Vector2& corner : solid.quad.corners) corner += Vector2(h, h);
  ui.items.push_back(solid);

  const PixelImage shot = Draw(&ui);
  const uint8_t* red = Pixel(shot, kSize * 3 / 4, kSize * 3 / 4);
  EXPECT_GT(red[0], 240);
  EXPECT_LT(red[2], 10);
  // (24, 24) is the middle of the shown image and so of the target, where the blue box is; (2, 2)
  // below lies near its corner, past the box.
  const uint8_t* inImage = Pixel(shot, kSize / 4, kSize / 4);
  EXPECT_GT(inImage[2], 120) << "the target's box is blue";
  EXPECT_LT(inImage[0], 60);
  const uint8_t* imageEdge = Pixel(shot, 2, 2);
  EXPECT_GT(imageEdge[0], 200) << "the target's white background";
  const uint8_t* outside = Pixel(shot, kSize * 3 / 4, kSize / 4);
  EXPECT_LT(outside[2], 30) << "the main camera does not see the preview layer";
  const PixelImage target = renderer_->ReadTarget(*preview.targetTexture);
  EXPECT_EQ(target.width, 32);
  EXPECT_GT(Pixel(target, 16, 16)[2], 120);
}

TEST_F(OffscreenRender, RenderScaleStretchesTheScreenToTheWindow) {
  Box({1, 0, 0, 1}, 4);
  // Planned for a 48-pixel screen but drawn to 96 pixels. The box must still be at the centre of
  // the full image; unstretched, it would be centred in one quarter.
  const PixelImage image = Draw(nullptr, kSize, kSize / 2);
  EXPECT_EQ(image.width, kSize);
  EXPECT_GT(Pixel(image, kSize / 2, kSize / 2)[0], 150);
  EXPECT_LT(Pixel(image, 2, 2)[0], 10);
}

TEST_F(OffscreenRender, BlobShadowDarkensTheGround) {
  auto floorMaterial = std::make_shared<Material>();
  GameObject& floor = CreatePrimitive(world, PrimitiveType::Plane, "Floor", nullptr, floorMaterial);
  floor.transform().SetPosition({0, -1, 5});
  camera->transform().SetPosition({0, 3, 0});
  camera->transform().LookAt(Vector3(0, -1, 5));
  // Measured first without the character, at the floor point the camera looks at and the character
  // later stands on. The temporary image lasts until the byte is read into the int.
  const int lit = Pixel(Draw(), kSize / 2, kSize / 2)[1];
  GameObject& character = world.CreateGameObject("Character");
  character.transform().SetPosition({0, -1, 5});
  character.AddComponent<BlobShadow>().opacity = 0.6f;
  const int shaded = Pixel(Draw(), kSize / 2, kSize / 2)[1];
  EXPECT_LT(shaded, lit - 40);
}

// A wall on a floor under a sun from the south-west: the floor just north of the wall is in the
// wall's shadow and must come out darker than the floor south of it, which the sun reaches.
TEST_F(OffscreenRender, SunShadowOfAWallDarkensTheFloorBehindIt) {
  auto white = std::make_shared<Material>();
  GameObject& floor = CreatePrimitive(world, PrimitiveType::Cube, "Floor", nullptr, white);
  floor.transform().SetPosition({0, -0.1f, 0});
  floor.transform().SetLocalScale({12, 0.2f, 12});
  floor.AddComponent<ShadowArea>().height = 3.f;
  GameObject& wall = CreatePrimitive(world, PrimitiveType::Cube, "Wall", nullptr, white);
  wall.transform().SetPosition({0, 1, 0});
  // The wall spans z from -0.25 to 0.25 and rises to y = 2, so its shadow ends near z = 0.25 +
  // 1.68 = 1.93, between the samples at 1 and 3.5.
  wall.transform().SetLocalScale({8, 2, 0.5f});
  sun->transform().SetEulerAngles({50, 0, 0});  // down and towards +z
  camera->orthographic = true;
  camera->orthographicSize = 6;
  camera->transform().SetPosition({0, 10, 0});
  camera->transform().SetEulerAngles({90, 0, 0});
  const PixelImage image = Draw();
  auto at = [&](const Vector3& world) {
    const Vector3 screen = camera->WorldToScreenPoint(world, kSize, kSize);
    // Screen y counts up from the bottom but image rows count down from the top: a y of 60.5 is
    // row 96 - 1 - 60 = 35.
    return Pixel(image, static_cast<int>(screen.x), kSize - 1 - static_cast<int>(screen.y));
  };
  const uint8_t* shaded = at({0, 0, 1.0f});  // the shadow reaches 2 / tan(50) = 1.7 units past it
  const uint8_t* lit = at({0, 0, -2.5f});
  for (int channel = 0; channel < 3; ++channel) EXPECT_LT(shaded[channel] + 30, lit[channel]);
  // Past the shadow's end the floor is lit again.
  const uint8_t* beyond = at({0, 0, 3.5f});
  EXPECT_NEAR(beyond[1], lit[1], 12);
}

// A slanted white edge on black: drawn plainly it steps from black to white; both ways of
// smoothing leave pixels in between along it.
TEST_F(OffscreenRender, SmoothingLeavesInBetweenPixelsAlongASlantedEdge) {
  GameObject& box = Box({0, 0, 0, 1}, 4);
  box.transform().SetEulerAngles({0, 0, 27});
  // A white glow on a black base gives the face one flat colour whatever the light, so grey can
  // come only from the edge.
  box.GetComponent<MeshRenderer>()->material().SetColor("_EmissionColor", {1, 1, 1, 1});
  auto inBetween = [this](gl::AntiAliasing mode) {
    renderer_->SetAntiAliasing(mode);
    const PixelImage image = Draw();
    int count = 0;
    // Counts green values from 26 to 216, as 0.85 * 255 is 216.75; the black background and full
    // white both fall outside.
    for (size_t i = 0; i < image.rgba.size(); i += 4) count += image.rgba[i + 1] > 25 && image.rgba[i + 1] < 0.85 * 255;
    return count;
  };
  const int plain = inBetween(gl::AntiAliasing::None);
  const int sampled = inBetween(gl::AntiAliasing::Multisample);
  const int filtered = inBetween(gl::AntiAliasing::PostFilter);
  // The renderer is shared by the suite, so the mode set last also applies to tests that run
  // later.
  renderer_->SetAntiAliasing(gl::AntiAliasing::PostFilter);
  EXPECT_GT(sampled, plain + 20);
  EXPECT_GT(filtered, plain + 20);
}

TEST_F(OffscreenRender, ParticlesFaceTheCamera) {
  GameObject& effect = world.CreateGameObject("Effect");
  effect.transform().SetPosition({0, 0, 4});
  ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
  // With no steady emission, no speed and no radius, the one particle from Emit stays at the
  // effect's position.
  particles.rateOverTime = 0;
  particles.startSpeed = 0;
  particles.shapeRadius = 0;
  particles.startSize = 2.f;
  particles.startColor = {0, 1, 0, 1};
  particles.Emit(1);
  // Seen from the side the quad would be a line; turned to the camera it covers the centre.
  camera->transform().SetPosition({-4, 0, 4});
  camera->transform().SetEulerAngles({0, 90, 0});
  const PixelImage image = Draw();
  EXPECT_GT(Pixel(image, kSize / 2, kSize / 2)[1], 200);
  EXPECT_LT(Pixel(image, 2, 2)[1], 10) << "round, not a square filling the view";
}

TEST_F(OffscreenRender, MalformedMeshIsSkippedNotRead) {
  GameObject& broken = world.CreateGameObject("Broken");
  broken.transform().SetPosition({0, 0, 4});
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}});
  mesh->SetTriangles({0, 1, 7});  // names a vertex that does not exist
  broken.AddComponent<MeshFilter>().SetSharedMesh(mesh);
  broken.AddComponent<MeshRenderer>();
  // Stands behind the broken mesh on the same axis, so red at the centre shows that dropping one
  // mesh does not stop the others.
  Box({1, 0, 0, 1}, 6);
  const PixelImage image = Draw();
  EXPECT_GT(Pixel(image, kSize / 2, kSize / 2)[0], 150) << "the rest of the frame is drawn";
}

}  // namespace
}  // namespace engine
