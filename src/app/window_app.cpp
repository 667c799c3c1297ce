#include "app/window_app.h"

#include <cstdio>

#include <SDL2/SDL.h>

#include "app/headless.h"
#include "app/window_loop_state.h"
#include "engine/audio_sdl/sdl_audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_renderer.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/nav/world_outlines.h"
#include "engine/render/frame_plan.h"
#include "engine/render/render_registry.h"
#include "engine/render/ui_draw_source.h"
#include "game/meta/app_store_page.h"

namespace app {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// With --dev this key shows and hides the colliders and the walkable areas over the scene.
constexpr engine::KeyCode kOutlinesKey = engine::KeyCode::F3;

// Solid colliders green, triggers orange, the navigation mesh blue.
std::vector<engine::gl::LineVertex> OutlineVertices(engine::World& world) {
  std::vector<engine::gl::LineVertex> vertices;
  for (const engine::OutlineSegment& s : engine::WorldOutlines(world)) {
    const engine::Color color = s.kind == engine::OutlineKind::Solid     ? engine::Color{0.25f, 1.f, 0.35f, 0.9f}
                                : s.kind == engine::OutlineKind::Trigger ? engine::Color{1.f, 0.6f, 0.1f, 0.95f}
                                                                         : engine::Color{0.25f, 0.7f, 1.f, 0.7f};
    for (const engine::Vector3& p : {s.from, s.to}) {
      vertices.push_back({{p.x, p.y, p.z}, {color.r, color.g, color.b, color.a}});
    }
  }
  return vertices;
}

class WindowRun {
 public:
  WindowRun(const AppOptions& options, engine::World& world) : options_(options), world_(world) {}

  int Run() {
    std::string error;
    engine::gl::ContextOptions contextOptions;
    contextOptions.width = kWindowWidth;
    contextOptions.height = kWindowHeight;
    context_ = engine::gl::GlContext::Create(contextOptions, error);
    if (!context_) {
      std::fprintf(stderr, "hideaway: %s\n", error.c_str());
      return kExitFailure;
    }
    if (error = renderer_.Init(); !error.empty()) {
      std::fprintf(stderr, "hideaway: the renderer cannot start: %s\n", error.c_str());
      return kExitFailure;
    }
    engine::log::Info("window: " + context_->rendererName());
    // Without a sound card the game plays on silently (OpenSdlAudio has said why).
    if (engine::OpenSdlAudio(world_)) engine::log::Info(std::string("sound: ") + SDL_GetCurrentAudioDriver());
    context_->DrawableSize(windowWidth_, windowHeight_);
    // A resolution the game set while loading is a share of the default window size.
    scale_.Adopt(world_.time().screenWidth, world_.time().screenHeight, kWindowWidth, kWindowHeight);
    SetScreenFromWindow();
    if (world_.service<engine::RenderRegistry>().cameras().empty()) {
      engine::log::Warning("the scene has no camera: only the 2D layer is drawn");
    }
    renderCallback_ = world_.AddPhaseCallback(engine::FramePhase::Render, 0, [this] { Draw(); });
    // With a desktop to show it on, the rating screens open the store page in the browser.
    game::AppStorePage::SetOpener(game::OpenWithDesktop);

    Loop();

    world_.RemovePhaseCallback(renderCallback_);
    world_.SendApplicationQuit();
    if (world_.time().exitCode != kExitOk) return world_.time().exitCode;
    return WriteScreenshot();
  }

 private:
  void Loop() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !options_.frames || frame < *options_.frames;) {
      if (!PumpEvents()) return;
      if (paused_) {
        SDL_WaitEventTimeout(nullptr, 100);  // minimised: no frames until restored
        last = SDL_GetPerformanceCounter();
        continue;
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const float elapsed = static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
      // The first frame has no measured time yet; use one frame of the target rate. A scripted
      // run steps as a headless one does, so the same script gives the same frames.
      world_.Step(!options_.inputFile.empty() ? kHeadlessFrameSeconds
                  : frame == 0                ? static_cast<float>(FrameSeconds(world_.time().targetFrameRate))
                                              : elapsed);
      context_->SwapBuffers();
      ToggleOutlines();
      ++frame;
      if (world_.time().quitRequested) return;
      Pace(now, frequency);
    }
  }

  void ToggleOutlines() {
    if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(kOutlinesKey)) {
      showOutlines_ = !showOutlines_;
      if (!showOutlines_) renderer_.SetDebugLines({});
    }
    // Rebuilt each frame while shown: characters and triggers move.
    if (showOutlines_) renderer_.SetDebugLines(OutlineVertices(world_));
  }

  // Sleeps away what is left of this frame's share of the target rate.
  void Pace(Uint64 frameStart, double frequency) {
    const double budget = FrameSeconds(world_.time().targetFrameRate);
    for (;;) {
      const double spent =
          static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      const double left = budget - spent;
      if (left <= 0.0) return;
      if (left > 0.002) {
        SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
      } else {
        SDL_Delay(0);
      }
    }
  }

  // False when the window was closed.
  bool PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
          HandleWindowEvent(event.window);
          engine::FeedSdlEvent(event);  // input releases held keys when focus goes
          break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_MOUSEMOTION:
          ScalePoint(event.motion.x, event.motion.y);
          ScalePoint(event.motion.xrel, event.motion.yrel);
          engine::FeedSdlEvent(event);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          ScalePoint(event.button.x, event.button.y);
          engine::FeedSdlEvent(event);
          break;
        default: engine::FeedSdlEvent(event); break;
      }
    }
    return true;
  }

  void HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        context_->DrawableSize(windowWidth_, windowHeight_);
        SetScreenFromWindow();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SendApplicationFocus(true); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: world_.SendApplicationFocus(false); break;
      case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
      case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
      default: break;
    }
  }

  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world_.SendApplicationPause(paused);
  }

  // Mouse positions arrive in window points; the game sees the render resolution.
  void ScalePoint(Sint32& x, Sint32& y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(context_->window(), &w, &h);
    const engine::TimeState& t = world_.time();
    x = static_cast<Sint32>(static_cast<float>(x) * static_cast<float>(t.screenWidth) /
                            static_cast<float>(std::max(w, 1)));
    y = static_cast<Sint32>(static_cast<float>(y) * static_cast<float>(t.screenHeight) /
                            static_cast<float>(std::max(h, 1)));
  }

  // The screen size the game reads, from the window and the scale it asked for.
  void SetScreenFromWindow() {
    engine::TimeState& t = world_.time();
    t.screenWidth = scale_.Width(windowWidth_);
    t.screenHeight = scale_.Height(windowHeight_);
    lastScreenWidth_ = t.screenWidth;
    lastScreenHeight_ = t.screenHeight;
  }

  void Draw() {
    engine::TimeState& t = world_.time();
    if (t.screenWidth != lastScreenWidth_ || t.screenHeight != lastScreenHeight_) {
      // Screen.SetResolution was called: keep that share of the window from now on.
      scale_.Adopt(t.screenWidth, t.screenHeight, windowWidth_, windowHeight_);
      SetScreenFromWindow();
    }
    engine::PrepareFrame(world_, t.screenWidth, t.screenHeight, plan_);
    const engine::DrawList2D* ui = nullptr;
    if (auto* source = world_.findService<engine::UiDrawSource>(); source && source->fill) {
      ui_.Clear();
      ui_.screenWidth = t.screenWidth;
      ui_.screenHeight = t.screenHeight;
      source->fill(ui_);
      ui = &ui_;
    }
    renderer_.Render(plan_, ui, windowWidth_, windowHeight_);
  }

  int WriteScreenshot() {
    if (options_.screenshotFile.empty()) return kExitOk;
    // Draw the final state once more and read it before it is swapped away.
    Draw();
    const engine::PixelImage image = renderer_.ReadFramebuffer(windowWidth_, windowHeight_);
    if (std::string error = engine::WritePng(options_.screenshotFile, image); !error.empty()) {
      std::fprintf(stderr, "hideaway: --screenshot: %s\n", error.c_str());
      return kExitFailure;
    }
    return kExitOk;
  }

  const AppOptions& options_;
  engine::World& world_;
  std::unique_ptr<engine::gl::GlContext> context_;
  engine::gl::GlRenderer renderer_;
  bool showOutlines_ = false;
  engine::FramePlan plan_;
  engine::DrawList2D ui_;
  RenderScale scale_;
  int windowWidth_ = kWindowWidth;
  int windowHeight_ = kWindowHeight;
  int lastScreenWidth_ = 0;
  int lastScreenHeight_ = 0;
  int renderCallback_ = 0;
  bool paused_ = false;
};

}  // namespace

int RunWindowed(const AppOptions& options, engine::World& world) {
  WindowRun run(options, world);
  return run.Run();
}

}  // namespace app
