/*
 * Opens an EGL context that has no window surface and gives it a framebuffer object with a colour
 * and a depth renderbuffer, so ordinary GL calls draw into memory that ReadPixels copies out. The
 * display is shared by the process, while each object owns its context and its three GL names.
 * ReadPixels and the destructor issue GL calls without making the context current themselves. They
 * therefore need the thread on which this object's context is current, and ReadPixels needs its
 * framebuffer bound too.
 */
#include "app/glhost/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/render/Gl.h"

namespace ms {

namespace {

constexpr const char* kInstallHint =
    " (an OpenGL ES 3.0 off-screen context needs Mesa's EGL and software rasteriser: the Debian packages "
    "libegl-mesa0 and libgl1-mesa-dri)";

// eglGetError reports on the calling thread's latest EGL call and resets the code, so this has to
// run straight after the call that failed, with no other EGL call between.
std::string EglFailure(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("no OpenGL ES 3.0 off-screen context: ") + what + " failed with EGL error " + code + kInstallHint;
}

}  // namespace

struct OffscreenContext::Egl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// Mesa's libraries that EGL loaded for the display stay loaded until the process ends: EGL's own
// teardown at exit would unmap them before the leak checker runs, and what their globals still
// hold would then look lost.
void KeepMesaLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        // RTLD_NOLOAD loads nothing new: it only finds the library already mapped, so
        // RTLD_NODELETE can be added to it. The handle is dropped on purpose, as nothing is ever
        // to close it.
        if (path.find("/dri/") != std::string::npos || path.find("libEGL_mesa") != std::string::npos)
          dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero tells dl_iterate_phdr to go on to the next library; any other value would end the
        // walk at the first one.
        return 0;
      },
      nullptr);
}

// The process's one surfaceless display, opened on first use and kept open: terminating it
// unloads Mesa's driver, which each picture test would then load again.
EGLDisplay SurfacelessDisplay() {
  // The static is set once, even when several threads arrive together. If the lambda throws, it
  // stays unset and the next call tries again from the start.
  static const EGLDisplay display = [] {
    const auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) throw std::runtime_error(EglFailure("finding eglGetPlatformDisplayEXT"));
    const EGLDisplay opened = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (opened == EGL_NO_DISPLAY || !eglInitialize(opened, nullptr, nullptr))
      throw std::runtime_error(EglFailure("opening Mesa's surfaceless display"));
    if (!eglBindAPI(EGL_OPENGL_ES_API)) throw std::runtime_error(EglFailure("choosing OpenGL ES"));
    // Comes after eglInitialize, since only libraries that are already loaded can be pinned.
    KeepMesaLoaded();
    return opened;
  }();
  return display;
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height) : egl_(new Egl), width_(width), height_(height) {
  try {
    egl_->display = SurfacelessDisplay();
    // When no surface type is named, EGL looks for configurations that can draw to windows, so the
    // pbuffer bit is asked for instead, although no pbuffer is made.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is tested as well as the
    // result.
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &configs) || configs < 1)
      throw std::runtime_error(EglFailure("finding an OpenGL ES 3 configuration"));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl_->context == EGL_NO_CONTEXT) throw std::runtime_error(EglFailure("creating the context"));
    // With no surface the context has no default framebuffer to draw to, which is why one is built
    // below.
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context))
      throw std::runtime_error(EglFailure("making the context current"));
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the context and the
    // Egl record are released here before the error goes on.
    if (egl_->context != EGL_NO_CONTEXT) eglDestroyContext(egl_->display, egl_->context);
    delete egl_;
    throw;
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glViewport(0, 0, width, height);
}

// The GL names go first, while the context they belong to is still current. The context is then
// released, because EGL puts off destroying one that is current. The display stays open for the
// next object.
OffscreenContext::~OffscreenContext() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &framebuffer_);
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(egl_->display, egl_->context);
  delete egl_;
}

std::vector<std::uint32_t> OffscreenContext::ReadPixels() const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // GL's rows run from the bottom.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Flips the rows: in a picture 2 wide and 2 high, the top left pixel (x 0, y 0) is read from
      // GL row 1, at byte (1 * 2 + 0) * 4 = 8.
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x)) * 4];
      // Alpha is set to opaque whatever blending left in the framebuffer: bytes 1, 2, 3 become
      // 0xFF010203.
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
          0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
  return pixels;
}

}  // namespace ms
