#pragma once
// An SDL window with an OpenGL 3.3 core context. Without a display it can fall back to SDL's
// offscreen driver (EGL), which is how tests and benchmarks get a context on a headless machine.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::gl {

struct ContextOptions {
  std::string title = "hideaway";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool resizable = true;
  bool allowOffscreen = false;  // try the offscreen driver when no display can be opened
};

class GlContext {
 public:
  // Null, with `error` set, when no context can be made.
  static std::unique_ptr<GlContext> Create(const ContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  void DrawableSize(int& width, int& height) const;
  void SwapBuffers();
  std::string rendererName() const;

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine::gl
