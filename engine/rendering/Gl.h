#pragma once

// The GL entry points. libepoxy must come before any SDL header that pulls in GL.
#include <epoxy/gl.h>
