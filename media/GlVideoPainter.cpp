/*
 * Draws YUV pictures with OpenGL: create() compiles a shader pair into one program, looks up its
 * attribute and uniform locations and makes three textures, one per plane. upload() copies the Y
 * plane and the two chroma planes of a frame into those textures, and draw() binds them to units 0
 * to 2 and renders a full-viewport triangle strip whose fragment shader turns the samples into
 * RGB. beginPaint(), setViewport() and drawOutline() manage the viewport and scissor state around
 * that. Every call needs the context whose functions initialize() resolved to be current, and a
 * non-zero m_program marks a successful create() and gates upload() and draw().
 */
#include "media/GlVideoPainter.h"

#include "common/LogWriter.h"
#include "media/FrameBuffer.h"

#include <QOpenGLContext>

namespace {

// Passes the clip-space corner through unchanged and hands the texture coordinate to the fragment
// shader.
const char kVertexShader[] = R"(
attribute vec4 vPosition;
attribute vec2 textureCoords;
varying vec2 tc;
void main()
{
    gl_Position = vPosition;
    tc = textureCoords;
}
)";

// PRECISION is defined by loadShader. Chroma samples are centred by subtracting 0.5, iYuvStyle
// picks one of three coefficient sets, and only style 0 rescales y before the matrix. m_yuvStyle
// starts at 1 and no method of this class changes it, so the last branch is the one drawn.
const char kFragmentShader[] = R"(
varying PRECISION vec2 tc;
uniform sampler2D yTexture;
uniform sampler2D uTexture;
uniform sampler2D vTexture;
uniform int iYuvStyle;
void main()
{
    PRECISION float y = texture2D(yTexture, tc).r;
    PRECISION float u = texture2D(uTexture, tc).r - 0.5;
    PRECISION float v = texture2D(vTexture, tc).r - 0.5;
    PRECISION vec3 rgb;
    if (iYuvStyle == 0) {
        y = 1.164 * (y - 0.0625);
        rgb = vec3(y + 1.596 * v, y - 0.391 * u - 0.813 * v, y + 2.018 * u);
    } else if (iYuvStyle == 2) {
        rgb = vec3(y + 1.5748 * v, y - 0.1873 * u - 0.4681 * v, y + 1.8556 * u);
    } else {
        rgb = vec3(y - 0.001 * u + 1.402 * v, y - 0.3441 * u - 0.7141 * v, y + 1.772 * u + 0.001 * v);
    }
    gl_FragColor = vec4(rgb, 1.0);
}
)";

// Triangle-strip corners in the order top-left, bottom-left, top-right, bottom-right; paired with
// kTexCoords, texture row 0 (the first row uploaded) lands at the top of the viewport, so the
// picture is not flipped.
const GLfloat kVertices[] = {-1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f};
const GLfloat kTexCoords[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};

// Index i names the sampler bound to texture unit i and to m_textures[i]; upload and draw rely on
// that same order.
const char *const kSamplers[3] = {"yTexture", "uTexture", "vTexture"};

} // namespace

void GlVideoPainter::initialize()
{
    initializeOpenGLFunctions();
}

void GlVideoPainter::checkGlError(const char *step)
{
    // glGetError reports one flag per call, so it is called until GL_NO_ERROR to log and clear
    // each pending error.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        writeLog(3, "after %s() glError (0x%x)", step, unsigned(error));
}

GLuint GlVideoPainter::loadShader(GLenum type, const char *source)
{
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        writeLog(3, "glCreateShader:loadShader shaderType %d failed", int(type));
        return 0;
    }
    QByteArray text;
    // OpenGL ES fragment shaders need a default float precision; desktop GLSL gets PRECISION
    // defined as nothing so the same source compiles on both.
    if (QOpenGLContext::currentContext()->isOpenGLES())
        text = "#define PRECISION highp\nprecision highp float;\n";
    else
        text = "#define PRECISION\n";
    text += source;
    const char *sources[] = {text.constData()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char info[1024] = {};
        // One byte less than the buffer is asked for, so the zero-filled array stays terminated
        // for the log.
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        writeLog(3, "loadShader: could not compile shader %d: %s", int(type), info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint GlVideoPainter::createProgram(const char *vertexSource, const char *fragmentSource)
{
    // The shader names are kept in members so destroy() can delete them along with the program.
    m_vertexShader = loadShader(GL_VERTEX_SHADER, vertexSource);
    if (!m_vertexShader) {
        writeLog(3, "createProgram:loadShader m_vertexShader GL_VERTEX_SHADER failed");
        return 0;
    }
    m_fragmentShader = loadShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!m_fragmentShader) {
        writeLog(3, "createProgram:loadShader m_pixelShader GL_FRAGMENT_SHADER failed");
        // A failed fragment shader also releases the vertex shader, so no half-built pair is left
        // behind.
        glDeleteShader(m_vertexShader);
        m_vertexShader = 0;
        return 0;
    }
    GLuint program = glCreateProgram();
    if (!program) {
        writeLog(3, "createProgram:glCreateProgram program failed");
        return 0;
    }
    glAttachShader(program, m_vertexShader);
    checkGlError("glAttachShader");
    glAttachShader(program, m_fragmentShader);
    checkGlError("glAttachShader");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // On link failure the program is deleted and 0 returned, which create() treats as failure.
    if (linked != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        writeLog(3, "createProgram: could not link program: %s", info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool GlVideoPainter::create()
{
    if (m_program != 0) {
        writeLog(3, "setupGraphics:m_program already exists");
        return true;
    }
    static const struct
    {
        const char *name;
        GLenum id;
    } strings[] = {{"Version", GL_VERSION},
                   {"Vendor", GL_VENDOR},
                   {"Renderer", GL_RENDERER},
                   {"Extensions", GL_EXTENSIONS}};
    for (const auto &s : strings) {
        const auto *text = reinterpret_cast<const char *>(glGetString(s.id));
        writeLog(8, "GL %s = %s", s.name, text ? text : "");
    }
    // Clearing it here keeps that error from being logged against a later checkGlError step.
    glGetError(); // GL_EXTENSIONS may be refused by core contexts

    m_program = createProgram(kVertexShader, kFragmentShader);
    if (!m_program) {
        writeLog(3, "setupGraphics:m_program createProgram failed");
        return false;
    }
    m_positionAttr = glGetAttribLocation(m_program, "vPosition");
    m_texCoordAttr = glGetAttribLocation(m_program, "textureCoords");
    checkGlError("glGetAttribLocation");
    m_yuvStyleUniform = glGetUniformLocation(m_program, "iYuvStyle");
    for (int i = 0; i < 3; ++i)
        m_samplerUniforms[i] = glGetUniformLocation(m_program, kSamplers[i]);

    // The textures get no storage here; the first upload() allocates it.
    glGenTextures(3, m_textures);
    for (GLuint texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        checkGlError("glBindTexture");
        // Clamp-to-edge wrapping and a minifying filter without mipmaps make each plane texture
        // complete without mipmap levels, which OpenGL ES 2 also needs for sizes that are not
        // powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        checkGlError("glTexParameteri-1");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        checkGlError("glTexParameteri-2");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        checkGlError("glTexParameteri-3");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        checkGlError("glTexParameteri-4");
    }
    // An empty size forces the next upload() to allocate with glTexImage2D.
    m_textureSize = QSize();
    m_hasPicture = false;
    return true;
}

void GlVideoPainter::destroy()
{
    // All three names come from one glGenTextures call, so a non-zero first name stands for the
    // set.
    if (m_textures[0] != 0) {
        glDeleteTextures(3, m_textures);
        m_textures[0] = m_textures[1] = m_textures[2] = 0;
    }
    if (m_program != 0) {
        glDeleteShader(m_vertexShader);
        glDeleteShader(m_fragmentShader);
        glDeleteProgram(m_program);
        m_vertexShader = m_fragmentShader = m_program = 0;
    }
    m_textureSize = QSize();
    m_hasPicture = false;
}

void GlVideoPainter::upload(const char *frame, int w, int h)
{
    // Without a program the textures do not exist yet, so the frame is ignored, as are a null
    // frame and a non-positive size.
    if (!m_program || !frame || w <= 0 || h <= 0)
        return;
    // Texture unit i gets plane i: Y at full size, then the planes at cbOffset and crOffset at
    // half width and half height, truncated; a 640 x 480 frame gives 640 x 480, 320 x 240 and 320
    // x 240.
    const struct
    {
        qint64 offset;
        int width;
        int height;
    } plane[3] = {{FrameBuffer::lumaOffset(), w, h},
                  {FrameBuffer::cbOffset(w, h), w / 2, h / 2},
                  {FrameBuffer::crOffset(w, h), w / 2, h / 2}};
    // Storage is made only when the size changes; every other picture is
    // written into the textures in place.
    const bool resize = m_textureSize != QSize(w, h);
    // Rows are tightly packed with pitch equal to width; the default 4-byte alignment would
    // misread rows whose width is not a multiple of 4, such as the 321-byte chroma rows of a
    // 642-wide frame.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        // glTexSubImage2D can only write into storage of the existing size, so a size change goes
        // through glTexImage2D, which reallocates.
        if (resize)
            glTexImage2D(GL_TEXTURE_2D,
                         0,
                         GL_LUMINANCE,
                         plane[i].width,
                         plane[i].height,
                         0,
                         GL_LUMINANCE,
                         GL_UNSIGNED_BYTE,
                         frame + plane[i].offset);
        else
            glTexSubImage2D(GL_TEXTURE_2D,
                            0,
                            0,
                            0,
                            plane[i].width,
                            plane[i].height,
                            GL_LUMINANCE,
                            GL_UNSIGNED_BYTE,
                            frame + plane[i].offset);
    }
    // Unit 0 is left active for later GL use of the same context.
    glActiveTexture(GL_TEXTURE0);
    m_textureSize = QSize(w, h);
    m_hasPicture = true;
}

void GlVideoPainter::setViewport(int w, int h)
{
    glViewport(0, 0, w, h);
    // The scissor box is state that outlives the test, so a later enable without glScissor clips
    // to the whole surface rather than to an old rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
}

void GlVideoPainter::beginPaint(int w, int h, const QRect &area)
{
    if (area.isValid())
        glViewport(area.x(), area.y(), area.width(), area.height());
    else
        glViewport(0, 0, w, h);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

void GlVideoPainter::draw()
{
    // The clear comes first so a surface with no picture, or no program, shows black rather than
    // its previous contents.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_hasPicture || !m_program)
        return;
    glUseProgram(m_program);
    glUniform1i(m_yuvStyleUniform, m_yuvStyle);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glUniform1i(m_samplerUniforms[i], i);
    }
    // The attribute pointers are client-side arrays; with a buffer object bound they would be read
    // as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLuint(m_positionAttr), 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glVertexAttribPointer(GLuint(m_texCoordAttr), 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(GLuint(m_positionAttr));
    glEnableVertexAttribArray(GLuint(m_texCoordAttr));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Arrays are disabled and the program unbound afterwards so a QPainter pass over the same
    // context starts from plain state.
    glDisableVertexAttribArray(GLuint(m_positionAttr));
    glDisableVertexAttribArray(GLuint(m_texCoordAttr));
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

void GlVideoPainter::drawOutline(const QRect &rect, int height, qreal ratio, const QColor &colour)
{
    // An invalid colour draws nothing, and an empty rectangle has no edges.
    if (!colour.isValid() || rect.isEmpty())
        return;
    // Four one-pixel strips, each a scissored clear; y counts from the bottom.
    const QRect strips[4] = {QRect(rect.left(), rect.top(), rect.width(), 1),
                             QRect(rect.left(), rect.bottom(), rect.width(), 1),
                             QRect(rect.left(), rect.top(), 1, rect.height()),
                             QRect(rect.right(), rect.top(), 1, rect.height())};
    glEnable(GL_SCISSOR_TEST);
    glClearColor(GLfloat(colour.redF()), GLfloat(colour.greenF()), GLfloat(colour.blueF()), 1.0f);
    for (const QRect &s : strips) {
        const int x = qRound(s.left() * ratio);
        // GL's scissor origin is bottom-left, so a strip's top is flipped against height before
        // scaling: height 100, ratio 2 and a strip at top 10, one pixel high, give y = (100 - 10 -
        // 1) * 2 = 178.
        const int y = qRound((height - s.top() - s.height()) * ratio);
        // Each side is at least one device pixel so a small ratio cannot round a strip away.
        glScissor(x, y, qMax(1, qRound(s.width() * ratio)), qMax(1, qRound(s.height() * ratio)));
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // The clear colour goes back to the transparent black that draw() uses.
    glClearColor(0, 0, 0, 0);
}
