/*
 * Picks once per process whether video is drawn with OpenGL or the raster path, caching the answer
 * in g_path. current() probes with a throwaway offscreen context, reads GL_RENDERER and passes it
 * to choose(). force() and fallBack() overwrite the cached answer, and fallBack() logs only on its
 * first call.
 */
#include "media/RenderPathChoice.h"

#include "common/LogCategories.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

// Holds a Path value once chosen; 0 makes the next current() probe.
int g_path = 0; // 0 = not chosen yet; GUI thread only
bool g_fallbackLogged = false;
QByteArray g_renderer;

} // namespace

bool RenderPathChoice::isSoftwareRenderer(const QByteArray &renderer)
{
    // Lower-cased first, so the names match in any letter case and anywhere in the text.
    const QByteArray text = renderer.toLower();
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (text.contains(name))
            return true;
    }
    return false;
}

RenderPathChoice::Path RenderPathChoice::choose(const QByteArray &renderer, bool contextMade)
{
    if (!contextMade || isSoftwareRenderer(renderer))
        return Raster;
    return Gl;
}

RenderPathChoice::Path RenderPathChoice::current()
{
    if (g_path != 0)
        return Path(g_path);
    bool made = false;
    {
        QOffscreenSurface surface;
        surface.create();
        // Made as the video widgets' contexts are: shared with the global
        // context when the application shares them.
        QOpenGLContext context;
        context.setShareContext(QOpenGLContext::globalShareContext());
        // If either step fails, made stays false, and choose() then picks Raster.
        if (context.create() && context.makeCurrent(&surface)) {
            const auto *text
                    = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
            // A null GL_RENDERER leaves the text empty with made true, which choose() maps to Gl.
            g_renderer = text ? QByteArray(text) : QByteArray();
            made = true;
            context.doneCurrent();
        }
    }
    g_path = choose(g_renderer, made);
    if (!made)
        qCInfo(lcMedia, "video drawing: raster path (no OpenGL context can be made)");
    else
        qCInfo(lcMedia,
               "video drawing: %s path (OpenGL renderer \"%s\"%s)",
               name(Path(g_path)),
               g_renderer.constData(),
               g_path == Raster ? ", a software rasteriser" : "");
    return Path(g_path);
}

QByteArray RenderPathChoice::probedRenderer()
{
    return g_renderer;
}

void RenderPathChoice::force(Path path)
{
    g_path = path;
}

void RenderPathChoice::fallBack(const char *reason)
{
    // The path changes on every call; only the log line is limited to once.
    g_path = Raster;
    if (g_fallbackLogged)
        return;
    g_fallbackLogged = true;
    qCWarning(lcMedia, "video drawing: %s; falling back to the raster path", reason);
}

const char *RenderPathChoice::name(Path path)
{
    return path == Gl ? "OpenGL" : "raster";
}
