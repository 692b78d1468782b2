# Cross build for 64-bit ARM with Debian's cross compiler and the arm64 multiarch libraries
# (scripts/setup-deps --arm64 installs both). Programs built here run under qemu-user, which
# CMake uses for test discovery and ctest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 packages' headers, libraries and CMake/pkg-config files live beside the build
# machine's under /usr; only the architecture's own folders may be searched for libraries.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The multiarch libc (libc6:arm64) provides the loader at /lib/ld-linux-aarch64.so.1, so the
# emulator needs no sysroot of its own.
find_program(FLAGFALL_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLAGFALL_QEMU_AARCH64})
