#pragma once
// The one graphics API the renderer speaks: OpenGL ES 3.0, in the subset WebGL 2 also offers, so
// the same code draws in the desktop window, in off-screen pictures and in the browser.

#include <GLES3/gl3.h>
