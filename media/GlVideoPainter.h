// The OpenGL side of video drawing: the YUV shader program, three plane
// textures kept while the picture's size holds (new pictures are written in
// place with glTexSubImage2D), the quad that stretches the picture over the
// viewport, and a thin frame drawn with scissored clears (no QPainter).
//
// Used inside the paint of an OpenGL widget with its context current. Not a
// QObject; the owner calls destroy() while the context is still current.
#pragma once

#include <QColor>
#include <QOpenGLFunctions>
#include <QRect>
#include <QSize>

class GlVideoPainter : protected QOpenGLFunctions
{
public:
    GlVideoPainter() = default;

    // Resolves the GL functions of the current context; once per context.
    void initialize();
    // Builds the program and the textures (the graphics set-up; logs the GL
    // strings first). A second call logs that the program exists and
    // succeeds. False when the program cannot be built.
    bool create();
    bool isCreated() const { return m_program != 0; }
    // Releases the program and the textures (the context must be current).
    void destroy();

    // Uploads one picture: frame is a w x h frame of the player's layout
    // (prefix, Y, Cr, Cb) with pitch w.
    void upload(const char *frame, int w, int h);
    bool hasPicture() const { return m_hasPicture; }
    QSize textureSize() const { return m_textureSize; }
    // Forgets the picture (the textures stay allocated).
    void dropPicture() { m_hasPicture = false; }

    // The resize's viewport: (0, 0, w, h) in device pixels, with the same
    // scissor rectangle set and the scissor test left off.
    void setViewport(int w, int h);
    // At the start of a paint: the viewport again (all of the w x h
    // surface, or `area` of it, in GL's device pixels) and the state a
    // QPainter pass of the previous paint may have changed.
    void beginPaint(int w, int h, const QRect &area = QRect());
    // Clears the viewport to black, then draws the picture when there is one.
    void draw();
    // A one-pixel outline of the rectangle (left, top, right, bottom in
    // widget pixels, top-left origin) on a surface `height` pixels high,
    // scaled by `ratio` device pixels per widget pixel.
    void drawOutline(const QRect &rect, int height, qreal ratio, const QColor &colour);

    // Logs every pending GL error after the named step.
    void checkGlError(const char *step);

private:
    GLuint loadShader(GLenum type, const char *source);
    GLuint createProgram(const char *vertexSource, const char *fragmentSource);

    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
    GLint m_positionAttr = 0;
    GLint m_texCoordAttr = 0;
    GLint m_yuvStyleUniform = -1;
    GLint m_samplerUniforms[3] = {-1, -1, -1};
    GLuint m_textures[3] = {0, 0, 0};
    int m_yuvStyle = 1;
    QSize m_textureSize; // size of the Y texture's storage
    bool m_hasPicture = false;
};
