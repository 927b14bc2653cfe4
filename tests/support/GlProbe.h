// Whether this machine can draw with OpenGL at all: a context made current on
// an offscreen surface (under xvfb-run it can; on a bare offscreen platform it
// cannot). Only that decides a skip: once a context can be made, a renderer
// whose drawing set-up fails must fail its test, not skip it.
#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>

namespace gltest {

inline bool glContextCanBeMade()
{
    QOpenGLContext probe;
    QOffscreenSurface surface;
    surface.create();
    if (!probe.create() || !probe.makeCurrent(&surface))
        return false;
    probe.doneCurrent();
    return true;
}

} // namespace gltest

// In a test slot: skips the test when no OpenGL context can be made here.
#define SKIP_WITHOUT_GL_CONTEXT()                                                                  \
    do {                                                                                           \
        if (!gltest::glContextCanBeMade())                                                         \
            QSKIP("no OpenGL context can be made here (run under xvfb-run)");                      \
    } while (false)
