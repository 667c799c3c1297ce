// Frames at 1280x720. A busy synthetic frame: 2,000 boxes, 20 characters, 5 particle effects and
// a full-screen 2D layer of 300 quads. And the largest shipped level, LEVEL 12, with every
// character its layout places wearing the shipped skins, seen from the player's camera and from
// the level's overview. Reports the CPU time spent preparing draw calls (frame plan and GPU
// buffers) apart from submitting them, and the frames per second of the whole frame. Needs a GL
// context (a display, or the offscreen driver); skipped without one. The 60 fps bound is meant
// for software GL on two cores: LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_renderer.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/pattern_texture.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_mode.h"
#include "engine/render/render_registry.h"
#include "engine/render/shadow_area.h"
#include "engine/scene/prefabs.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Scene {
  World world;
  DrawList2D ui;
  TexturePtr glyphs = MakePatternTexture(TexturePattern::Grid, 256, 16, {0, 0, 0, 0}, {1, 1, 1, 1});

  Scene() {
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 38, -42});
    eye.transform().SetEulerAngles({42, 0, 0});
    eye.AddComponent<Camera>();
    world.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});

    MaterialPtr palette[4];
    const Color colors[4] = {{0.48f, 0.56f, 0.69f, 1}, {0.85f, 0.63f, 0.4f, 1},
                             {0.62f, 0.8f, 0.55f, 1}, {0.9f, 0.9f, 0.88f, 1}};
    for (int i = 0; i < 4; ++i) {
      palette[i] = std::make_shared<Material>();
      palette[i]->SetColor(colors[i]);
    }
    ApplyRenderMode(*palette[3], RenderMode::Fade);  // some see-through walls among them
    palette[3]->SetColor({0.6f, 0.8f, 1.f, 0.4f});
    for (int i = 0; i < 2000; ++i) {
      GameObject& box = CreatePrimitive(world, PrimitiveType::Cube, "Box", nullptr,
                                        palette[i % 7 == 0 ? 3 : i % 3]);
      box.transform().SetPosition({static_cast<float>(i % 50) * 1.2f - 30.f, 0.5f,
                                   static_cast<float>(i / 50) * 1.2f - 20.f});
    }
    for (int i = 0; i < 20; ++i) {
      GameObject& character = world.CreateGameObject("Character");
      character.transform().SetPosition({static_cast<float>(i % 5) * 4.f - 8.f, 1.f,
                                         static_cast<float>(i / 5) * 4.f - 6.f});
      character.AddComponent<BlobShadow>();
      const Color body{0.3f + 0.03f * static_cast<float>(i), 0.6f, 0.9f - 0.03f * static_cast<float>(i), 1};
      GameObject& b = CreatePrimitive(world, PrimitiveType::Capsule, "Body", &character.transform(), body);
      b.transform().SetLocalPosition({0, 0.6f, 0});
      b.transform().SetLocalScale({0.7f, 0.6f, 0.7f});
      GameObject& h = CreatePrimitive(world, PrimitiveType::Sphere, "Head", &character.transform(),
                                      Color{0.96f, 0.84f, 0.72f, 1});
      h.transform().SetLocalPosition({0, 1.5f, 0});
      h.transform().SetLocalScale(Vector3(0.62f));
    }
    for (int i = 0; i < 5; ++i) {
      GameObject& effect = world.CreateGameObject("Effect");
      effect.transform().SetPosition({static_cast<float>(i) * 6.f - 12.f, 1.f, 4.f});
      effect.transform().SetEulerAngles({-90, 0, 0});
      ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
      particles.rateOverTime = 60.f;
      particles.startLifetime = 2.f;
      particles.gravityModifier = 0.3f;
      particles.randomSeed = i + 1;
    }
    for (int i = 0; i < 120; ++i) world.Step(1.f / 60.f);  // particles reach their steady count

    ui.screenWidth = kWidth;
    ui.screenHeight = kHeight;
    auto quad = [this](float x, float y, float w, float h, Color c, const Texture* t, bool text) {
      DrawItem2D item;
      item.quad.corners[0] = {x, y};
      item.quad.corners[1] = {x + w, y};
      item.quad.corners[2] = {x + w, y + h};
      item.quad.corners[3] = {x, y + h};
      item.quad.color = c;
      item.quad.texture = t;
      item.quad.textIsAlpha = text;
      ui.items.push_back(item);
    };
    quad(0, 0, kWidth, kHeight, {0, 0, 0, 0.15f}, nullptr, false);
    for (int i = 1; i < 300; ++i) {
      const float x = static_cast<float>(i % 20) * 64.f, y = static_cast<float>(i / 20) * 48.f;
      if (i % 3 == 0) {
        quad(x + 4, y + 4, 56, 40, {0.2f, 0.5f, 0.9f, 0.8f}, nullptr, false);
      } else {
        quad(x + 8, y + 12, 16, 20, {1, 1, 1, 1}, glyphs.get(), true);
      }
    }
  }
};

// LEVEL 12 as the gameplay scene lights it, its markers' characters replaced by the skins.
struct LevelScene {
  World world;
  GameObject* playerCamera = nullptr;
  GameObject* overviewCamera = nullptr;
  std::string error;

  LevelScene() {
    world.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({52, -35, 0});
    RenderSettings& ambient = world.CreateGameObject("Environment").AddComponent<RenderSettings>();
    ambient.ambientSkyColor = {0.71f, 0.77f, 0.86f, 1};
    ambient.ambientGroundColor = {0.43f, 0.4f, 0.36f, 1};
    std::vector<std::string> problems;
    std::optional<game::LevelLayout> layout = game::LoadLevelLayout("levels/level12.level", problems);
    GameObject& root = world.CreateGameObject("Levels");
    GameObject* level = layout ? game::BuildLevel(*layout, root.transform(), problems) : nullptr;
    GameObject* hider = Prefabs::Load("prefabs/player/hider_skin.json", &error);
    GameObject* seeker = Prefabs::Load("prefabs/player/seeker_skin.json", &error);
    if (!level || !hider || !seeker || !problems.empty()) {
      for (const std::string& problem : problems) error += problem + "\n";
      return;
    }
    // The level's own components (round start, navigation) have no gameplay scene to work in.
    for (Component* c : level->GetComponents<Component>()) {
      if (c != &level->transform()) world.DestroyImmediate(*c);
    }
    Dress(*level, "Partners", *hider);
    Dress(*level, "Enemies3", *seeker);
    const Transform* spawn = level->transform().Find("SpawnPoint");
    GameObject& player = Instantiate(*hider, &root.transform());
    player.transform().SetPosition(spawn->position());
    player.transform().SetRotation(spawn->rotation());
    player.SetActive(true);
    playerCamera = &world.CreateGameObject("PlayerCamera", &player.transform());
    playerCamera->transform().SetLocalPosition({0, 7, -2.4f});
    playerCamera->transform().SetLocalEulerAngles({56, 0, 0});
    Camera& near = playerCamera->AddComponent<Camera>();
    near.fieldOfView = 60;
    near.nearClipPlane = 0.1f;
    overviewCamera = &world.CreateGameObject("Overview");
    const Transform* viewpoint = level->transform().Find("LevelCamera");
    overviewCamera->transform().SetPosition(viewpoint->position());
    overviewCamera->transform().SetRotation(viewpoint->rotation());
    overviewCamera->AddComponent<Camera>().fieldOfView = 55;
    level->SetActive(true);
    for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
  }

  // Each character marker of `group` gets `skin` in its place.
  void Dress(GameObject& level, const char* group, const GameObject& skin) {
    Transform* markers = level.transform().Find(group);
    if (!markers) return;
    for (Transform* marker : markers->children()) {
      GameObject& model = Instantiate(skin, &level.transform());
      model.transform().SetPosition(marker->position());
      model.SetActive(true);
      marker->gameObject().SetActive(false);
    }
  }

  void Look(GameObject* camera) {
    playerCamera->SetActive(camera == playerCamera);
    overviewCamera->SetActive(camera == overviewCamera);
  }

  // Switches the sun's shadow map off, to see what it costs.
  void WithoutShadowMap() {
    for (ShadowArea* area : std::vector<ShadowArea*>(world.service<RenderRegistry>().shadowAreas())) {
      area->SetEnabled(false);
    }
  }
};

struct Gpu {
  std::unique_ptr<gl::GlContext> context;
  gl::GlRenderer renderer;
  std::string error;
};

Gpu* SharedGpu() {
  static Gpu* gpu = [] {
    auto* g = new Gpu();
    gl::ContextOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    options.resizable = false;
    options.allowOffscreen = true;
    g->context = gl::GlContext::Create(options, g->error);
    if (g->context) g->error = g->renderer.Init();
    return g;
  }();
  return gpu;
}

// The shared context, or null with the benchmark skipped where none can be made.
Gpu* GpuOrSkip(benchmark::State& state) {
  Gpu* gpu = SharedGpu();
  if (gpu->context && gpu->error.empty()) return gpu;
  state.SkipWithError(("no GL context: " + gpu->error).c_str());
  return nullptr;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// CPU seconds of every thread of the process: software GL rasterizes on worker threads, and on
// a busy machine their CPU time says more about a frame's cost than the wall clock does.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU only: the frame plan (culling, sorting) and the renderer's buffers and batches.
void BM_PrepareDrawCalls(benchmark::State& state) {
  Gpu* gpu = GpuOrSkip(state);
  if (!gpu) return;
  Scene scene;
  FramePlan plan;
  for (auto _ : state) {
    PrepareFrame(scene.world, kWidth, kHeight, plan);
    gpu->renderer.Build(plan, &scene.ui);
    benchmark::ClobberMemory();
  }
  state.counters["items"] = static_cast<double>(plan.passes[0].items.size());
}
BENCHMARK(BM_PrepareDrawCalls)->Unit(benchmark::kMillisecond);

// The whole frame: simulation step, preparation, submission and the GPU finishing it.
void MeasureFrames(benchmark::State& state, Gpu& gpu, World& world, const DrawList2D* ui) {
  FramePlan plan;
  double prepare = 0, submit = 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    world.Step(1.f / 60.f);
    const auto t0 = std::chrono::steady_clock::now();
    PrepareFrame(world, kWidth, kHeight, plan);
    gpu.renderer.Build(plan, ui);
    const auto t1 = std::chrono::steady_clock::now();
    gpu.renderer.Submit(kWidth, kHeight);
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    prepare += Seconds(t1 - t0);
    submit += Seconds(t2 - t1);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["all_threads_cpu_ms"] = (ProcessCpuSeconds() - cpuStart) / frames * 1000.0;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["prepare_ms"] = prepare / frames * 1000.0;
  state.counters["submit_and_gpu_ms"] = submit / frames * 1000.0;
  state.counters["draw_calls"] = gpu.renderer.stats().drawCalls;
  state.counters["instances"] = gpu.renderer.stats().instances;
}

void BM_FullFrame(benchmark::State& state) {
  Gpu* gpu = GpuOrSkip(state);
  if (!gpu) return;
  Scene scene;
  MeasureFrames(state, *gpu, scene.world, &scene.ui);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// LEVEL 12 from the player's camera or the overview, with or without the sun's shadow map, with
// each way of smoothing edges.
void BM_Level12Frame(benchmark::State& state) {
  Gpu* gpu = GpuOrSkip(state);
  if (!gpu) return;
  LevelScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  scene.Look(state.range(0) == 0 ? scene.playerCamera : scene.overviewCamera);
  if (state.range(1) == 0) scene.WithoutShadowMap();
  gpu->renderer.SetAntiAliasing(static_cast<gl::AntiAliasing>(state.range(2)));
  MeasureFrames(state, *gpu, scene.world, nullptr);
  gpu->renderer.SetAntiAliasing(gl::AntiAliasing::PostFilter);
}
BENCHMARK(BM_Level12Frame)
    ->ArgNames({"overview", "shadows", "smoothing"})  // smoothing: none, multisample, post filter
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
