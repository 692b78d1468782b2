// Mesa's EGL and llvmpipe keep a few allocations for the life of the process and are unloaded
// at exit, which LeakSanitizer would report as anonymous leaks. Keeping the driver libraries
// loaded lets it name them, and these suppressions cover the driver only, never our code.
// Compiled straight into the executables that open GL (the game and the rendering tests), and
// only in sanitizer builds.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct PinGlDriver {
  PinGlDriver() {
    for (const char* library :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
} pinGlDriver;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libEGL.so\n"
         "leak:libGLX.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libdbus-1.so\n"
         "leak:libglapi.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libLLVM-15.so\n"
         "leak:libgallium\n"
         "leak:libdrm\n";
}

#endif
