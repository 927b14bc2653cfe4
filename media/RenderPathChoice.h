// How video is drawn in this process: with OpenGL (one context per video
// widget, YUV textures and a shader) or with the raster path (the picture
// converted to the widget's size on the decode thread and painted as an
// image).
//
// The choice is made once, before the first video widget is created: the
// raster path when no OpenGL context can be made or when the driver is a
// software rasteriser (there every OpenGL widget costs a full-window
// composition in software, see the README). A context that is lost or
// cannot be created later moves the process to the raster path with one log
// line. GUI thread only.
#pragma once

#include <QByteArray>

class RenderPathChoice
{
public:
    enum Path {
        Gl = 1,
        Raster = 2,
    };

    // The path for a driver: `renderer` is the GL_RENDERER text of a context
    // that could be made (contextMade), or empty when none could.
    static Path choose(const QByteArray &renderer, bool contextMade);
    // Whether GL_RENDERER names a software rasteriser.
    static bool isSoftwareRenderer(const QByteArray &renderer);

    // The process's path: probes the driver on first use (one log line).
    static Path current();
    // GL_RENDERER of the probe (empty when no context could be made or
    // before the probe).
    static QByteArray probedRenderer();
    // Fixes the path without probing (tests and benchmarks); the next
    // current() returns it.
    static void force(Path path);
    // A context was lost or could not be made: every video widget created
    // from now on draws on the raster path. Logs once per process.
    static void fallBack(const char *reason);

    static const char *name(Path path);
};
