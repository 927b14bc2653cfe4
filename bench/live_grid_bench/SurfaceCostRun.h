// The cost of the drawing surfaces alone, without video: 64 cells in a
// 1920x1080 window each repainted 25 times a second, as 64 OpenGL widgets
// (one framebuffer each, composed by Qt into the window), as one OpenGL
// widget over the whole grid, and as 64 raster widgets blitting a picture of
// their size. Prints CPU and paints per variant.
#pragma once

int runSurfaceCost(int seconds);
