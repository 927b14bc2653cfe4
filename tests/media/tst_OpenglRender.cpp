// The live renderer on both drawing paths: every case runs once on the
// raster path and once on the OpenGL path (skipped where no OpenGL context
// can be made).
#include "FrameFixtures.h"
#include "media/OpenglRender.h"
#include "media/RenderPathChoice.h"
#include "tests/support/GlProbe.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

constexpr int kWidth = 320;

// A renderer whose OpenGL context is lost on request (as after a driver reset).
class LosingRender : public OpenglRender
{
public:
    bool lost = false;

protected:
    bool glContextUsable() const override { return !lost && OpenglRender::glContextUsable(); }
};

constexpr int kHeight = 160;

QString describe(QRgb c)
{
    return QString("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class tst_OpenglRender : public QObject
{
    Q_OBJECT

public:
    explicit tst_OpenglRender(RenderPathChoice::Path path)
        : m_path(path)
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void colourBars();
    void paintsInStoreOrder();
    void decodeThreadFeedsWhilePainting();
    void refusedFrameLeavesPicture_data();
    void refusedFrameLeavesPicture();
    void stoppedIgnoresFrames();
    void stopDiscardsWaitingFrames();
    void waitAnimationWithoutFrames();
    void privacyRectanglesDrawn();
    void regionsWaitForFirstFrame();
    void motionGridDrawnIntoPicture();
    void selectionFrame();
    void pressSelectsAndEmitsChecked();
    void areaAndLineByMouse();
    void largePictureScaledToWidget();
    void offScreenKeepsNothing();
    void lostContextFallsBackToRaster();

private:
    QImage paint() { return m_render->grabFramebuffer(); }
    void feed(const QByteArray &frame, int w, int h)
    {
        m_render->inputFrame(frame.constData(), frame.size(), w, h);
    }

    const RenderPathChoice::Path m_path;
    OpenglRender *m_render = nullptr;
};

void tst_OpenglRender::initTestCase()
{
    qInfo("drawing path: %s", RenderPathChoice::name(m_path));
    if (m_path == RenderPathChoice::Gl)
        SKIP_WITHOUT_GL_CONTEXT();
    RenderPathChoice::force(m_path);
}

void tst_OpenglRender::init()
{
    RenderPathChoice::force(m_path);
    m_render = new OpenglRender;
    m_render->resize(kWidth, kHeight);
    m_render->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_render));
    // A context could be made (or none is needed): the renderer must draw.
    QVERIFY2(m_render->isValid() && m_render->isGlReady(),
             "the renderer's drawing set-up did not complete");
    QCOMPARE(m_render->path(), m_path);
    m_render->setState(false);
}

void tst_OpenglRender::cleanup()
{
    delete m_render;
    m_render = nullptr;
}

// Eight bars over the width: each bar's centre shows its colour.
void tst_OpenglRender::colourBars()
{
    const QVector<QColor> bars = fixtures::colourBars();
    feed(fixtures::makeFrame(64, 32, bars), 64, 32);
    const QImage image = paint();
    QCOMPARE(image.size(), QSize(kWidth, kHeight));
    for (int i = 0; i < bars.size(); ++i) {
        const QPoint at((2 * i + 1) * kWidth / 16, kHeight / 2);
        const QRgb got = image.pixel(at);
        QVERIFY2(fixtures::near(got, bars[i]),
                 qPrintable(QString("bar %1 at %2,%3 is %4")
                                    .arg(i)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(describe(got))));
    }
    // Row 0 of the frame is at the top: a frame with a red top half.
    QByteArray frame = fixtures::solidFrame(64, 32, Qt::blue);
    const QByteArray red = fixtures::solidFrame(64, 32, Qt::red);
    const int lumaHalf = 64 * 16;
    const int chromaHalf = 32 * 8;
    frame.replace(16, lumaHalf, red.mid(16, lumaHalf));
    frame.replace(int(FrameBuffer::crOffset(64, 32)),
                  chromaHalf,
                  red.mid(int(FrameBuffer::crOffset(64, 32)), chromaHalf));
    frame.replace(int(FrameBuffer::cbOffset(64, 32)),
                  chromaHalf,
                  red.mid(int(FrameBuffer::cbOffset(64, 32)), chromaHalf));
    feed(frame, 64, 32);
    const QImage split = paint();
    QVERIFY2(fixtures::near(split.pixel(kWidth / 2, kHeight / 4), Qt::red),
             qPrintable(describe(split.pixel(kWidth / 2, kHeight / 4))));
    QVERIFY2(fixtures::near(split.pixel(kWidth / 2, 3 * kHeight / 4), Qt::blue),
             qPrintable(describe(split.pixel(kWidth / 2, 3 * kHeight / 4))));
}

// Four frames stored between two paints: the paints show 1, 2 and 4; a
// paint without a new frame keeps the last picture.
void tst_OpenglRender::paintsInStoreOrder()
{
    const QVector<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor &c : colours)
        feed(fixtures::solidFrame(32, 16, c), 32, 16);
    QCOMPARE(m_render->framePool().waitingFrames(), 3);
    const QPoint centre(kWidth / 2, kHeight / 2);
    for (const QColor &want : {colours[0], colours[1], colours[3], colours[3]}) {
        const QRgb got = paint().pixel(centre);
        QVERIFY2(fixtures::near(got, want), qPrintable(describe(got)));
    }
    QCOMPARE(m_render->framePool().droppedFrames(), 1u);
}

// A decode thread stores frames while the GUI thread paints: every paint
// shows one of the frames, whole.
void tst_OpenglRender::decodeThreadFeedsWhilePainting()
{
    const QVector<QColor> colours{Qt::red, Qt::green, Qt::blue};
    QVector<QByteArray> frames;
    for (const QColor &c : colours)
        frames << fixtures::solidFrame(64, 32, c);
    std::atomic<bool> done{false};
    std::thread decoder([&] {
        for (int i = 0; i < 600; ++i) {
            const QByteArray &f = frames[i % frames.size()];
            m_render->inputFrame(f.constData(), f.size(), 64, 32);
            std::this_thread::yield();
        }
        done = true;
    });
    // The decode thread is joined whatever the checks below find.
    struct Join
    {
        std::thread &thread;
        ~Join() { thread.join(); }
    } join{decoder};
    int paints = 0;
    while (!done.load() || paints < 5) {
        const QImage image = paint();
        ++paints;
        const QRgb top = image.pixel(kWidth / 2, 8);
        const QRgb bottom = image.pixel(kWidth / 2, kHeight - 8);
        QVERIFY2(top == bottom, qPrintable(describe(top) + " vs " + describe(bottom)));
        // Black until the first frame is drawn, then always one of the frames.
        if (m_render->framePool().drawnFrames() > 0) {
            const bool known = std::any_of(colours.begin(), colours.end(), [top](const QColor &c) {
                return fixtures::near(top, c);
            });
            QVERIFY2(known, qPrintable(describe(top)));
        }
    }
    QVERIFY(m_render->framePool().refusedFrames() == 0);
}

void tst_OpenglRender::refusedFrameLeavesPicture_data()
{
    QTest::addColumn<int>("lengthDelta");
    QTest::addColumn<int>("pitch");
    QTest::newRow("one byte short") << -1 << 32;
    QTest::newRow("luma only") << -(32 * 16 / 2) << 32;
    QTest::newRow("pitch differs") << 0 << 48;
}

void tst_OpenglRender::refusedFrameLeavesPicture()
{
    QFETCH(int, lengthDelta);
    QFETCH(int, pitch);
    feed(fixtures::solidFrame(32, 16, Qt::green), 32, 16);
    QVERIFY(fixtures::near(paint().pixel(10, 10), Qt::green));
    const QByteArray bad = fixtures::makeFrame(32, 16, {Qt::red}, pitch);
    m_render->inputFrame(bad.constData(), bad.size() + lengthDelta, 32, 16);
    QCOMPARE(m_render->framePool().waitingFrames(), 0);
    QVERIFY(fixtures::near(paint().pixel(10, 10), Qt::green));
}

void tst_OpenglRender::stoppedIgnoresFrames()
{
    m_render->setState(true);
    feed(fixtures::solidFrame(32, 16, Qt::white), 32, 16);
    QCOMPARE(m_render->framePool().waitingFrames(), 0);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, kHeight / 2), Qt::black));
}

void tst_OpenglRender::stopDiscardsWaitingFrames()
{
    feed(fixtures::solidFrame(32, 16, Qt::white), 32, 16);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, kHeight / 2), Qt::white));
    feed(fixtures::solidFrame(32, 16, Qt::red), 32, 16);
    feed(fixtures::solidFrame(32, 16, Qt::green), 32, 16);
    m_render->showWaiting();
    m_render->setState(true);
    QCOMPARE(m_render->framePool().waitingFrames(), 0);
    QVERIFY(!m_render->isWaiting());
    m_render->setState(false);
    // The old stream's picture is gone; the first empty paint shows the wait.
    QSignalSpy timeouts(m_render, &OpenglRender::renderTimeout);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, kHeight / 2), Qt::black));
    QVERIFY(m_render->isWaiting());
    QCOMPARE(timeouts.count(), 0);
}

void tst_OpenglRender::waitAnimationWithoutFrames()
{
    QSignalSpy timeouts(m_render, &OpenglRender::renderTimeout);
    m_render->setCellIndex(7);
    paint();
    QVERIFY(m_render->isWaiting());
    paint();
    QCOMPARE(timeouts.count(), 0);
    feed(fixtures::solidFrame(32, 16, Qt::white), 32, 16);
    paint();
    QVERIFY(!m_render->isWaiting());
    paint(); // within ten seconds of the frame: no report
    QCOMPARE(timeouts.count(), 0);
}

// Rectangles are drawn red, four pixels wide, at their widget position.
void tst_OpenglRender::privacyRectanglesDrawn()
{
    feed(fixtures::solidFrame(64, 32, Qt::white), 64, 32);
    paint();
    QCOMPARE(m_render->setRegionEditing(1), 1);
    // Picture 64 x 32 on 320 x 160: five widget pixels per picture pixel.
    QCOMPARE(m_render->setRegions("10,10,20,12;", 1), 0);
    QByteArray text;
    m_render->getRegionsText(&text);
    QCOMPARE(text, QByteArray("10,10,20,12;"));
    feed(fixtures::solidFrame(64, 32, Qt::white), 64, 32);
    const QImage image = paint();
    // Outline from (50, 50) to (150, 110).
    for (const QPoint p : {QPoint(100, 50), QPoint(50, 80), QPoint(150, 80), QPoint(100, 110)})
        QVERIFY2(fixtures::near(image.pixel(p), Qt::red, 40), qPrintable(describe(image.pixel(p))));
    for (const QPoint p : {QPoint(100, 80), QPoint(30, 30), QPoint(200, 130)})
        QVERIFY2(fixtures::near(image.pixel(p), Qt::white, 40),
                 qPrintable(describe(image.pixel(p))));

    // Edited by forwarded mouse messages, read back in picture pixels.
    m_render->clearRegions();
    m_render->onRegionMouse(513, 0, RegionEditor::packPosition(200, 20));
    m_render->onRegionMouse(512, 0, RegionEditor::packPosition(300, 140));
    m_render->onRegionMouse(514, 0, RegionEditor::packPosition(300, 140));
    text.clear();
    m_render->getRegionsText(&text);
    QCOMPARE(text, QByteArray("40,4,20,24;"));
}

void tst_OpenglRender::regionsWaitForFirstFrame()
{
    m_render->setRegionEditing(1);
    QCOMPARE(m_render->setRegions("10,10,20,12;", 1), -1);
    QCOMPARE(m_render->regionEditor().finishedCount(), 0);
    feed(fixtures::solidFrame(64, 32, Qt::white), 64, 32);
    const QImage image = paint();
    QCOMPARE(m_render->regionEditor().finishedCount(), 1);
    QVERIFY2(fixtures::near(image.pixel(100, 50), Qt::red, 40),
             qPrintable(describe(image.pixel(100, 50))));
}

void tst_OpenglRender::motionGridDrawnIntoPicture()
{
    m_render->setGrid(2, 1, "01");
    m_render->setGridVisible(true);
    feed(fixtures::solidFrame(64, 32, Qt::white), 64, 32);
    const QImage image = paint();
    QCOMPARE(m_render->motionGrid().frameSize(), QSize(64, 32));
    // The outline of cell 1 (picture x 32..64) shows in the picture; cell 0
    // and the inside of cell 1 stay white.
    const QRgb edge = image.pixel(kWidth / 2 + 2 * 5 + 2, kHeight / 2);
    QVERIFY2(!fixtures::near(edge, Qt::white, 60), qPrintable(describe(edge)));
    QVERIFY(fixtures::near(image.pixel(kWidth / 4, kHeight / 2), Qt::white));
    QVERIFY(fixtures::near(image.pixel(3 * kWidth / 4, kHeight / 2), Qt::white));

    // Clicks toggle cells in widget coordinates.
    m_render->onGridMouse(513, 0, RegionEditor::packPosition(40, 80));
    m_render->onGridMouse(514, 0, RegionEditor::packPosition(40, 80));
    QByteArray cells;
    m_render->getGrid(&cells);
    QCOMPARE(cells, QByteArray("11"));
}

void tst_OpenglRender::selectionFrame()
{
    feed(fixtures::solidFrame(32, 16, Qt::white), 32, 16);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, 0), Qt::black));
    m_render->setSelected(1);
    const QImage image = paint();
    // The frame is the one-pixel stroke QPainter::drawRect gives the outline
    // rectangle (1, 0)-(kWidth - 1, kHeight - 2): the columns 1 and kWidth
    // (outside the widget) and the rows 0 and kHeight - 1; the pixels next
    // to it keep the picture.
    const struct
    {
        int x, y;
        bool frame;
    } points[] = {{kWidth / 2, 0, true},
                  {kWidth / 2, kHeight - 1, true},
                  {1, kHeight / 2, true},
                  {1, 0, true},
                  {1, kHeight - 1, true},
                  {kWidth - 1, 0, true},
                  {kWidth / 2, 1, false},
                  {kWidth / 2, kHeight - 2, false},
                  {0, kHeight / 2, false},
                  {2, kHeight / 2, false},
                  {kWidth - 1, kHeight / 2, false},
                  {kWidth / 2, kHeight / 2, false}};
    for (const auto &p : points) {
        const QRgb got = image.pixel(p.x, p.y);
        QVERIFY2(fixtures::near(got, p.frame ? QColor(Qt::green) : QColor(Qt::white), 40),
                 qPrintable(QString("(%1, %2): %3").arg(p.x).arg(p.y).arg(describe(got))));
    }
}

void tst_OpenglRender::pressSelectsAndEmitsChecked()
{
    QSignalSpy checkedSpy(m_render, &OpenglRender::checked);
    QTest::mouseClick(m_render, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(checkedSpy.count(), 1);
    QVERIFY(m_render->isSelected());

    // With line editing on, a press sets the line instead of selecting.
    m_render->setSelected(0);
    m_render->setLineEnabled(1);
    QTest::mouseClick(m_render, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(checkedSpy.count(), 1);
    QVERIFY(!m_render->isSelected());
    QCOMPARE(m_render->directionLine().start(), QPoint(20, 20));
}

void tst_OpenglRender::areaAndLineByMouse()
{
    m_render->setAreaPointCount(4);
    m_render->setAreaEnabled(1);
    for (const QPoint p : {QPoint(20, 20), QPoint(200, 20), QPoint(200, 120), QPoint(20, 120)})
        QTest::mouseClick(m_render, Qt::LeftButton, {}, p);
    QCOMPARE(m_render->areaEditor().setCount(), 4);
    feed(fixtures::solidFrame(32, 16, Qt::black), 32, 16);
    const QImage image = paint();
    QVERIFY2(fixtures::near(image.pixel(110, 20), AreaEditor::kDoneColour, 40),
             qPrintable(describe(image.pixel(110, 20))));
    QVERIFY(fixtures::near(image.pixel(110, 70), Qt::black));
    QTest::mouseDClick(m_render, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(m_render->areaEditor().setCount(), 0);

    m_render->setAreaEnabled(0);
    m_render->setLineEnabled(1);
    m_render->setDefaultLine();
    QCOMPARE(m_render->directionLine().start(), QPoint(kWidth / 2, 1));
    QCOMPARE(m_render->directionLine().end(), QPoint(kWidth / 2, kHeight));
    QMouseEvent move(
            QEvent::MouseMove, QPointF(10.6, 20.4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    m_render->trackMouse(&move);
    QCOMPARE(m_render->directionLine().moving(), QPoint(11, 20));
}

// A picture larger than the widget is scaled down before it is drawn (on
// the decode thread): the colours and their places stay.
void tst_OpenglRender::largePictureScaledToWidget()
{
    const QVector<QColor> bars = fixtures::colourBars();
    feed(fixtures::makeFrame(1280, 640, bars), 1280, 640);
    const QImage image = paint();
    QCOMPARE(m_render->frameSize(), QSize(1280, 640));
    for (int i = 0; i < bars.size(); ++i) {
        const QPoint at((2 * i + 1) * kWidth / 16, kHeight / 2);
        QVERIFY2(fixtures::near(image.pixel(at), bars[i]),
                 qPrintable(QString("bar %1 is %2").arg(i).arg(describe(image.pixel(at)))));
    }
}

// Hidden, the renderer lets frames go without keeping or drawing them; back
// on screen it takes them again.
void tst_OpenglRender::offScreenKeepsNothing()
{
    feed(fixtures::solidFrame(32, 16, Qt::white), 32, 16);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, kHeight / 2), Qt::white));
    m_render->hide();
    QVERIFY(!m_render->isOnScreen());
    feed(fixtures::solidFrame(32, 16, Qt::red), 32, 16);
    QCOMPARE(m_render->framePool().waitingFrames(), 0);
    QCOMPARE(m_render->skippedFrames(), 1u);
    m_render->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_render));
    QVERIFY(m_render->refreshOnScreen());
    feed(fixtures::solidFrame(32, 16, Qt::green), 32, 16);
    QCOMPARE(m_render->framePool().waitingFrames(), 1);
    QVERIFY(fixtures::near(paint().pixel(kWidth / 2, kHeight / 2), Qt::green));
}

// A lost context moves the renderer to the raster path with one log line;
// the picture comes back with the next frame, with its selection frame.
void tst_OpenglRender::lostContextFallsBackToRaster()
{
    if (m_path != RenderPathChoice::Gl)
        QSKIP("only the OpenGL path has a context to lose");
    LosingRender render;
    render.resize(kWidth, kHeight);
    render.show();
    QVERIFY(QTest::qWaitForWindowExposed(&render));
    QVERIFY(render.isGlReady());
    render.setState(false);
    render.setSelected(1);
    const QByteArray blue = fixtures::solidFrame(32, 16, Qt::blue);
    render.inputFrame(blue.constData(), blue.size(), 32, 16);
    QVERIFY(fixtures::near(render.grabFramebuffer().pixel(kWidth / 2, kHeight / 2), Qt::blue));

    QStringList logged;
    {
        fixtures::MediaLogLines log;
        render.lost = true;
        render.onUpdate();
        render.onUpdate();
        logged = log.lines();
    }
    QCOMPARE(render.path(), RenderPathChoice::Raster);
    QCOMPARE(RenderPathChoice::current(), RenderPathChoice::Raster);
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().contains(QLatin1String("lost")));

    QVERIFY(render.isGlReady());
    const QByteArray red = fixtures::solidFrame(32, 16, Qt::red);
    render.inputFrame(red.constData(), red.size(), 32, 16);
    const QImage image = render.grabFramebuffer();
    QVERIFY2(fixtures::near(image.pixel(kWidth / 2, kHeight / 2), Qt::red),
             qPrintable(describe(image.pixel(kWidth / 2, kHeight / 2))));
    QVERIFY(fixtures::near(image.pixel(kWidth / 2, 0), Qt::green, 40));
}

int main(int argc, char *argv[])
{
    // Without any display the default platform would abort before the test
    // can say why; the offscreen platform lets initTestCase skip instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failures = 0;
    for (RenderPathChoice::Path path : {RenderPathChoice::Raster, RenderPathChoice::Gl}) {
        tst_OpenglRender test(path);
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

#include "tst_OpenglRender.moc"
