#include "media/OpenglRender.h"

#include "common/LogWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QOpenGLContext>
#include <QPainter>

namespace {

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

const GLfloat kVertices[] = {-1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f};
const GLfloat kTexCoords[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};

QString waitAnimationPath()
{
    return QCoreApplication::applicationDirPath()
           + QStringLiteral("/Skin/Default/MainWinodw/wait.gif");
}

} // namespace

OpenglRender::OpenglRender(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QHBoxLayout(this);
    m_waitLabel = new QLabel(this);
    m_waitLabel->setFixedSize(40, 40);
    m_waitLabel->setStyleSheet(QStringLiteral("QLabel {background: transparent; border:none}"));
    m_waitLabel->setAlignment(Qt::AlignCenter);
    m_waitMovie = new QMovie(waitAnimationPath(), QByteArray(), this);
    m_waitMovie->setScaledSize(QSize(32, 32));
    m_waitLabel->setMovie(m_waitMovie);
    m_waitLabel->hide();
    layout->addWidget(m_waitLabel, 0, Qt::AlignCenter);

    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, Qt::black);
    setPalette(pal);
    setStyleSheet(QStringLiteral("QOpenGLWidget {border:0px solid red}"));
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

OpenglRender::~OpenglRender()
{
    // The context is destroyed by the base class, after this part is gone:
    // release the GL objects now.
    if (QOpenGLContext *ctx = context())
        disconnect(ctx, nullptr, this, nullptr);
    cleanup();
}

void OpenglRender::inputFrame(const char *data, qint64 length, int width, int height)
{
    if (!m_glReady.load() || m_stopped.load())
        return;
    if (!m_pool.store(data, length, width, height) && !m_refusalLogged.exchange(true)) {
        writeLog(0, "OpenglRender::inputFrame refused a frame of %dx%d with %lld bytes (pitch %d)",
                 width, height, static_cast<long long>(length),
                 int(FrameBuffer::pitchOf(data, length)));
    }
}

void OpenglRender::setState(bool stopped)
{
    m_stopped.store(stopped);
    if (stopped) {
        m_waitMovie->stop();
        m_waitLabel->hide();
        // A deliberate stop ends the watch over the stream: no stall report
        // for it when the next stream starts.
        m_stall.reset();
    }
    m_pool.clear();
    m_hasPicture = false;
    clearSurface();
    update();
}

void OpenglRender::clearSurface()
{
    if (!context() || !isValid())
        return;
    makeCurrent();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    doneCurrent();
}

void OpenglRender::showWaiting()
{
    if (m_waitLabel->isHidden()) {
        m_waitMovie->start();
        m_waitLabel->show();
    }
}

bool OpenglRender::isWaiting() const
{
    return !m_waitLabel->isHidden();
}

void OpenglRender::setSelected(int selected)
{
    m_selected = selected != 0;
    update();
}

void OpenglRender::onUpdate()
{
    // Repaint only for a new frame, or when the wait animation or a stall
    // report is due; the picture on screen stays as it is otherwise.
    if (m_stopped.load())
        return;
    if (m_pool.waitingFrames() > 0
        || m_stall.paintDue(QDateTime::currentMSecsSinceEpoch(), isWaiting()))
        update();
}

void OpenglRender::cleanup()
{
    m_stopped.store(true);
    if (!context())
        return;
    makeCurrent();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_textures[0] != 0) {
        glDeleteTextures(3, m_textures);
        m_textures[0] = m_textures[1] = m_textures[2] = 0;
    }
    if (m_glReady.exchange(false)) {
        glDeleteShader(m_vertexShader);
        glDeleteShader(m_fragmentShader);
        glDeleteProgram(m_program);
        m_vertexShader = m_fragmentShader = m_program = 0;
    }
    m_hasPicture = false;
    doneCurrent();
}

void OpenglRender::timerEvent(QTimerEvent *)
{
    update();
}

void OpenglRender::initializeGL()
{
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &OpenglRender::cleanup);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OpenglRender::resizeGL(int w, int h)
{
    setupGraphics(w, h);
    m_surfaceWidth = w;
    m_surfaceHeight = h;
    m_regions.setSurfaceSize(w, h);
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(w * ratio), int(h * ratio));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, int(w * ratio), int(h * ratio));
    glDisable(GL_SCISSOR_TEST);
}

void OpenglRender::checkGlError(const char *step)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        writeLog(3, "after %s() glError (0x%x)", step, unsigned(error));
}

GLuint OpenglRender::loadShader(GLenum type, const char *source)
{
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        writeLog(3, "glCreateShader:loadShader shaderType %d failed", int(type));
        return 0;
    }
    QByteArray text;
    if (context()->isOpenGLES())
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
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        writeLog(3, "loadShader: could not compile shader %d: %s", int(type), info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint OpenglRender::createProgram(const char *vertexSource, const char *fragmentSource)
{
    m_vertexShader = loadShader(GL_VERTEX_SHADER, vertexSource);
    if (!m_vertexShader) {
        writeLog(3, "createProgram:loadShader m_vertexShader GL_VERTEX_SHADER failed");
        return 0;
    }
    m_fragmentShader = loadShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!m_fragmentShader) {
        writeLog(3, "createProgram:loadShader m_pixelShader GL_FRAGMENT_SHADER failed");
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
    if (linked != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        writeLog(3, "createProgram: could not link program: %s", info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool OpenglRender::setupGraphics(int w, int h)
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
    glGetError(); // GL_EXTENSIONS may be refused by core contexts

    m_surfaceWidth = w;
    m_surfaceHeight = h;
    m_program = createProgram(kVertexShader, kFragmentShader);
    if (!m_program) {
        writeLog(3, "setupGraphics:m_program createProgram failed");
        return false;
    }
    m_positionAttr = glGetAttribLocation(m_program, "vPosition");
    m_texCoordAttr = glGetAttribLocation(m_program, "textureCoords");
    checkGlError("glGetAttribLocation");

    glGenTextures(3, m_textures);
    for (GLuint texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        checkGlError("glBindTexture");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        checkGlError("glTexParameteri-1");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        checkGlError("glTexParameteri-2");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        checkGlError("glTexParameteri-3");
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        checkGlError("glTexParameteri-4");
    }
    m_glReady.store(true);
    return true;
}

void OpenglRender::uploadFrame(FrameBuffer &frame)
{
    const int w = frame.width;
    const int h = frame.height;
    char *data = frame.data.data();
    if (m_grid.isVisible())
        m_grid.drawInto(data, w, h);

    glUseProgram(m_program);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const struct
    {
        const char *sampler;
        qint64 offset;
        int width;
        int height;
    } planes[3] = {{"yTexture", FrameBuffer::lumaOffset(), w, h},
                   {"uTexture", FrameBuffer::cbOffset(w, h), w / 2, h / 2},
                   {"vTexture", FrameBuffer::crOffset(w, h), w / 2, h / 2}};
    glUniform1i(glGetUniformLocation(m_program, "iYuvStyle"), m_yuvStyle);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glUniform1i(glGetUniformLocation(m_program, planes[i].sampler), i);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, planes[i].width, planes[i].height, 0,
                     GL_LUMINANCE, GL_UNSIGNED_BYTE, data + planes[i].offset);
    }
    glActiveTexture(GL_TEXTURE0);
    m_hasPicture = true;
    m_pictureSize = QSize(w, h);
}

void OpenglRender::drawPicture()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_hasPicture)
        return;
    glUseProgram(m_program);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLuint(m_positionAttr), 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glVertexAttribPointer(GLuint(m_texCoordAttr), 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(GLuint(m_positionAttr));
    glEnableVertexAttribArray(GLuint(m_texCoordAttr));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(GLuint(m_positionAttr));
    glDisableVertexAttribArray(GLuint(m_texCoordAttr));
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

void OpenglRender::paintGL()
{
    // The overlay painter of the previous paint may have left its own state.
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(width() * ratio), int(height() * ratio));
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);

    bool picture = false;
    if (m_stopped.load() || !m_glReady.load()) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        const bool drawn = m_pool.drawFront([this](FrameBuffer &frame) { uploadFrame(frame); });
        const RenderStallMonitor::Actions actions =
            drawn ? m_stall.frameDrawn(nowMs, isWaiting()) : m_stall.noFrame(nowMs, isWaiting());
        drawPicture();
        picture = m_hasPicture;
        if (actions.hideWait) {
            m_waitMovie->stop();
            m_waitLabel->hide();
        }
        if (actions.showWait)
            showWaiting();
        if (actions.reportTimeout)
            emit renderTimeout(m_cellIndex);
    }

    QPainter painter(this);
    paintOverlays(painter, picture);
}

void OpenglRender::paintOverlays(QPainter &painter, bool picture)
{
    if (picture && m_regions.editing() == 1) {
        const QVector<QPolygon> outlines = m_regions.prepareDraw(m_pictureSize);
        painter.setPen(QPen(Qt::red, 4));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygon &outline : outlines)
            painter.drawPolygon(outline);
    }

    if (!m_area.isEnabled() && !m_line.isEnabled()) {
        painter.setPen(QPen(m_selected ? Qt::green : Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(1, 0), QPoint(width() - 1, height() - 2)));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto drawStrokes = [&painter](const OverlayStrokes &strokes) {
        if (strokes.lines.isEmpty())
            return;
        QPen pen(strokes.colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawLines(strokes.lines);
    };
    drawStrokes(m_area.strokes());
    drawStrokes(m_line.strokes(size()));
}

QSize OpenglRender::frameSize() const
{
    return m_pictureSize.isValid() && !m_pictureSize.isEmpty() ? m_pictureSize : m_pool.frontSize();
}

// Privacy rectangles

int OpenglRender::setRegionEditing(int on)
{
    return m_regions.setEditing(on);
}

int OpenglRender::clearRegions()
{
    return m_regions.clear();
}

int OpenglRender::setRegions(const char *text, int count)
{
    return m_regions.setRegions(text, count, frameSize());
}

void OpenglRender::getRegionsText(QByteArray *text) const
{
    m_regions.appendRegionsText(text, frameSize());
}

int OpenglRender::onRegionMouse(int message, quintptr wordParam, qint32 position)
{
    const int result = m_regions.onMouse(message, wordParam, position);
    update();
    return result;
}

// Motion grid

void OpenglRender::setGrid(int columns, int rows, const QByteArray &cells)
{
    m_grid.setGrid(columns, rows, cells);
}

void OpenglRender::getGrid(QByteArray *text) const
{
    m_grid.getGrid(text);
}

void OpenglRender::setGridVisible(bool visible)
{
    m_grid.setVisible(visible);
}

void OpenglRender::onGridMouse(int message, quintptr wordParam, qint32 position)
{
    m_grid.onMouse(message, wordParam, position, size());
    update();
}

// Area and line

void OpenglRender::setAreaEnabled(int on)
{
    m_area.setEnabled(on);
}

void OpenglRender::setAreaClosed(bool closed)
{
    m_area.setClosed(closed);
}

void OpenglRender::setAreaPointCount(int count)
{
    m_area.setPointCount(count);
}

void OpenglRender::setDefaultArea()
{
    m_area.setDefault(size());
}

void OpenglRender::clearArea()
{
    m_area.clear();
}

void OpenglRender::setLineEnabled(int on)
{
    m_line.setEnabled(on);
}

void OpenglRender::setLineDirection(int index)
{
    m_line.setDirection(index);
}

void OpenglRender::setDefaultLine()
{
    m_line.setDefault(size());
}

void OpenglRender::clearLine()
{
    m_line.clear();
}

void OpenglRender::trackMouse(QMouseEvent *event)
{
    if (!event)
        return;
    const QPoint position = event->localPos().toPoint();
    m_area.track(position);
    m_line.track(position);
    update();
}

void OpenglRender::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->localPos().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (m_area.isEnabled())
            m_area.leftPress(position);
        if (m_line.isEnabled()) {
            m_line.leftPress(position);
        } else {
            m_selected = true;
            update();
            emit checked();
        }
    } else if (event->button() == Qt::RightButton) {
        if (m_area.isEnabled())
            m_area.rightPress();
    }
    update();
    event->accept();
}

void OpenglRender::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_line.isEnabled())
        m_line.clear();
    if (m_area.isEnabled())
        m_area.clear();
    update();
    event->accept();
}
