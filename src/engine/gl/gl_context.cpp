/*
 * Opens an SDL window, gives it an OpenGL 3.3 core context and loads the GL functions through
 * GLEW. Create does the steps in the order SDL and GLEW need and hands back an owner whose
 * destructor undoes them in reverse. The context is current on the calling thread when Create
 * returns.
 */
#include "engine/gl/gl_context.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

namespace engine::gl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

bool InitVideo(bool allowOffscreen, std::string& error) {
  if (SDL_InitSubSystem(kSubsystems) == 0) return true;
  // This text stays in error even when the offscreen driver then works, so success is told by the
  // returned pointer, not by an empty error.
  error = SDL_GetError();
  if (!allowOffscreen) return false;
  // SDL reads the driver hint while it starts video, so it has to be set before the second
  // attempt.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error += std::string("; offscreen: ") + SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const ContextOptions& options, std::string& error) {
  if (!InitVideo(options.allowOffscreen, error)) {
    error = "no video device: " + error;
    return nullptr;
  }
  // Owned from here on, so each early return below runs the destructor and releases whatever was
  // made so far.
  std::unique_ptr<GlContext> context(new GlContext());
  // SDL picks the window's pixel format from these attributes, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  context->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!context->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  context->context_ = SDL_GL_CreateContext(context->window_);
  if (!context->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  glewExperimental = GL_TRUE;
  const GLenum status = glewInit();
  // GLEW reports a missing GLX display under EGL (the offscreen driver) after it has loaded the
  // core functions, which is all the renderer uses.
  if (status != GLEW_OK && !(status == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays)) {
    error = std::string("cannot load OpenGL functions: ") +
            reinterpret_cast<const char*>(glewGetErrorString(status));
    return nullptr;
  }
  // Drops errors left by glewInit, since GlRenderer::Init later treats a pending GL error as its
  // own failure.
  while (glGetError() != GL_NO_ERROR) {
  }
  SDL_GL_SetSwapInterval(0);  // the window loop paces frames itself
  return context;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

// Gives pixels, which can exceed the window's size on a high-DPI display.
void GlContext::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

std::string GlContext::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  const GLubyte* version = glGetString(GL_VERSION);
  return std::string(name ? reinterpret_cast<const char*>(name) : "?") + ", OpenGL " +
         (version ? reinterpret_cast<const char*>(version) : "?");
}

}  // namespace engine::gl
