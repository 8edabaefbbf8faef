#pragma once

// OpenGL ES 3.0, which emscripten maps onto WebGL2.
#include <GLES3/gl3.h>
