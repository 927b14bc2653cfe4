// The playback renderer on both drawing paths: pictures dropped before the
// first resize, while stopped and while paused; the pool (the fourth picture
// replaces the third); short or malformed pictures refused; the stall watch
// with a fake clock; mode 4 geometry; capture of the next drawn picture.
#include "FrameFixtures.h"
#include "media/RenderPathChoice.h"
#include "playwin/OpenglRender2.h"
#include "tests/support/GlProbe.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The widget is one pixel wider and taller than the 320 x 180 drawing area that
// standardModeDrawsBars expects, as that test's own comment notes.
constexpr int kWidth = 321;
constexpr int kHeight = 181;
} // namespace

// main builds one instance per drawing path and runs the whole slot list on each, so every check
// below holds for both Raster and Gl.
class tst_OpenglRender2 : public QObject
{
    Q_OBJECT

public:
    explicit tst_OpenglRender2(RenderPathChoice::Path path)
        : m_path(path)
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dropsBeforeResizeWhileStoppedAndPaused();
    void fourthPictureReplacesTheThird();
    void refusesShortAndMalformedPictures_data();
    void refusesShortAndMalformedPictures();
    void stallWatch();
    void stallWatchOff();
    void standardModeKeepsTheAspect_data();
    void standardModeKeepsTheAspect();
    void standardModeDrawsBars();
    void captureTakesTheNextDrawnPicture();

private:
    // Always states the frame's full byte count; the refusal test calls inputFrame itself so it
    // can state a shorter length.
    void feed(const QByteArray &frame, int w, int h)
    {
        m_render->inputFrame(frame.constData(), frame.size(), w, h);
    }
    // Each grab draws the oldest waiting picture, or the last one again when none waits, and also
    // runs the stall watch against the fake clock.
    QImage paint() { return m_render->grabFramebuffer(); }

    const RenderPathChoice::Path m_path;
    OpenglRender2 *m_render = nullptr;
    // Fake time in milliseconds, read through the lambda that init gives setClock. It is never
    // reset between tests, so the stall tests measure from its current value.
    qint64 m_now = 1700000000000;
};

void tst_OpenglRender2::initTestCase()
{
    qInfo("drawing path: %s", RenderPathChoice::name(m_path));
    if (m_path == RenderPathChoice::Gl)
        SKIP_WITHOUT_GL_CONTEXT();
    // The sanitizer pass: the software OpenGL driver keeps allocations of its
    // own past its unloading, which the leak checker cannot tell apart.
    if (m_path == RenderPathChoice::Gl && qEnvironmentVariableIsSet("KORVANE_SANITIZER_RUN"))
        QSKIP("the OpenGL path is not run under the sanitizers");
    // Forced again in init before each new renderer, so every renderer a test makes is on this
    // object's path.
    RenderPathChoice::force(m_path);
}

void tst_OpenglRender2::init()
{
    RenderPathChoice::force(m_path);
    m_render = new OpenglRender2;
    // Set before show, so the stall watch reads the fake clock from the first draw on.
    m_render->setClock([this] { return m_now; });
    m_render->resize(kWidth, kHeight);
    m_render->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_render));
    QVERIFY(m_render->isValid() && m_render->isDrawReady());
    // A stopped renderer drops every picture, and un-stopping also empties the pool, so each test
    // starts with no picture waiting.
    m_render->setStopped(false);
}

void tst_OpenglRender2::cleanup()
{
    delete m_render;
    m_render = nullptr;
}

void tst_OpenglRender2::dropsBeforeResizeWhileStoppedAndPaused()
{
    const QByteArray frame = fixtures::solidFrame(64, 32, Qt::red);
    {
        // A renderer that was never sized drops pictures even when it is not stopped.
        OpenglRender2 fresh; // never shown nor sized
        fresh.setStopped(false);
        fresh.inputFrame(frame.constData(), frame.size(), 64, 32);
        QCOMPARE(fresh.framePool().storedFrames(), quint64(0));
    }
    m_render->setStopped(true);
    feed(frame, 64, 32);
    m_render->setStopped(false);
    m_render->setPaused(true);
    feed(frame, 64, 32);
    QCOMPARE(m_render->framePool().storedFrames(), quint64(0));
    // Pausing drops incoming pictures and also counts as not playing.
    QVERIFY(!m_render->isPlaying());
    m_render->setPaused(false);
    feed(frame, 64, 32);
    QCOMPARE(m_render->framePool().waitingFrames(), 1);
    // Un-stopping starts with every buffer free.
    m_render->setStopped(false);
    QCOMPARE(m_render->framePool().waitingFrames(), 0);
}

void tst_OpenglRender2::fourthPictureReplacesTheThird()
{
    // The pool holds three waiting pictures. The white fourth takes the blue third's place, so one
    // picture is dropped and the draws run red, green, white.
    feed(fixtures::solidFrame(64, 32, Qt::red), 64, 32);
    feed(fixtures::solidFrame(64, 32, Qt::green), 64, 32);
    feed(fixtures::solidFrame(64, 32, Qt::blue), 64, 32);
    feed(fixtures::solidFrame(64, 32, Qt::white), 64, 32);
    QCOMPARE(m_render->framePool().waitingFrames(), 3);
    QCOMPARE(m_render->framePool().droppedFrames(), quint64(1));
    const QPoint centre(kWidth / 2, kHeight / 2);
    QVERIFY(fixtures::near(paint().pixel(centre), Qt::red));
    QVERIFY(fixtures::near(paint().pixel(centre), Qt::green));
    QVERIFY(fixtures::near(paint().pixel(centre), Qt::white));
    // Nothing waiting: the last picture stays.
    QVERIFY(fixtures::near(paint().pixel(centre), Qt::white));
}

void tst_OpenglRender2::refusesShortAndMalformedPictures_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("lengthChange");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("whole") << 64 << 32 << 0 << true;
    QTest::newRow("one byte short") << 64 << 32 << -1 << false;
    // Cuts the frame down to its first 16 bytes: the length change is minus (required bytes less
    // 16).
    QTest::newRow("prefix only") << 64 << 32 << -int(FrameBuffer::requiredBytes(64, 32) - 16)
                                 << false;
    // Odd sizes: the chroma planes are (w / 2) x (h / 2), nothing more is read.
    QTest::newRow("odd size, whole") << 33 << 17 << 0 << true;
    QTest::newRow("odd size, a quarter-plane formula short") << 33 << 17 << -1 << false;
}

void tst_OpenglRender2::refusesShortAndMalformedPictures()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, lengthChange);
    QFETCH(bool, accepted);
    QByteArray frame = fixtures::solidFrame(w, h, Qt::gray);
    // solidFrame builds exactly requiredBytes, so each row's length change is measured from a
    // whole frame.
    QCOMPARE(frame.size(), int(FrameBuffer::requiredBytes(w, h)));
    // The bytes past the stated length are not the picture's: a copy cut
    // short makes any read past its end visible to the sanitizers.
    const QByteArray cut = frame.left(frame.size() + lengthChange);
    m_render->inputFrame(cut.constData(), cut.size(), w, h);
    // Each refusal raises the refused count and leaves nothing waiting; an accepted frame waits to
    // be drawn.
    QCOMPARE(m_render->framePool().refusedFrames(), quint64(accepted ? 0 : 1));
    QCOMPARE(m_render->framePool().waitingFrames(), accepted ? 1 : 0);
}

void tst_OpenglRender2::stallWatch()
{
    QSignalSpy timeouts(m_render, &OpenglRender2::renderTimeout);
    // The index set here is what renderTimeout reports; the check below expects 2.
    m_render->setIndex(2);
    const qint64 start = m_now;
    // Un-stopping starts the stall clock at the current fake time.
    m_render->setStopped(false);
    m_now = start + 10000;
    paint();
    QVERIFY(!m_render->isWaiting());
    // The waiting animation appears only once more than 10000 ms pass with no picture. The timeout
    // comes once more than 15000 ms pass, then not again for the same stall.
    m_now = start + 10001;
    paint();
    QVERIFY(m_render->isWaiting());
    QCOMPARE(timeouts.count(), 0);
    m_now = start + 15001;
    paint();
    QCOMPARE(timeouts.count(), 1);
    QCOMPARE(timeouts.at(0).at(0).toInt(), 2);
    m_now = start + 40000;
    paint();
    QCOMPARE(timeouts.count(), 1); // once per stall
    // Pausing hides the animation at once; resuming restarts the clock.
    m_render->setPaused(true);
    QVERIFY(!m_render->isWaiting());
    m_render->setPaused(false);
    // Resuming restarted the clock, so the waiting animation shows again only once more than 10000
    // ms have passed since then.
    m_now += 10001;
    paint();
    QVERIFY(m_render->isWaiting());
    // A drawn picture ends the wait.
    feed(fixtures::solidFrame(64, 32, Qt::red), 64, 32);
    // Drawing a new picture clears the waiting state and restarts the clock; 15001 ms later a
    // second timeout follows.
    paint();
    QVERIFY(!m_render->isWaiting());
    m_now += 15001;
    paint();
    QCOMPARE(timeouts.count(), 2);
}

void tst_OpenglRender2::stallWatchOff()
{
    QSignalSpy timeouts(m_render, &OpenglRender2::renderTimeout);
    // With the watch off, even 60000 ms with no picture raise neither the animation nor the
    // signal.
    m_render->setTimeoutEnabled(false);
    m_now += 60000;
    paint();
    QVERIFY(!m_render->isWaiting());
    QCOMPARE(timeouts.count(), 0);
}

void tst_OpenglRender2::standardModeKeepsTheAspect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("area");
    // Worked numbers: 1600 x 900 halved is 800 x 450, which leaves (600 - 450) / 2 = 75 rows
    // above. 900 x 1600 in 800 x 800 gives 450 x 800 at x = (800 - 450) / 2 = 175. Mode 3 fills
    // the view.
    QTest::newRow("wide picture, centred vertically")
            << QSize(1600, 900) << QSize(800, 600) << 4 << QRect(0, 75, 800, 450);
    QTest::newRow("tall picture, centred horizontally")
            << QSize(900, 1600) << QSize(800, 800) << 4 << QRect(175, 0, 450, 800);
    QTest::newRow("full mode stretches")
            << QSize(1600, 900) << QSize(800, 600) << 3 << QRect(0, 0, 800, 600);
}

void tst_OpenglRender2::standardModeKeepsTheAspect()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    QFETCH(int, mode);
    QFETCH(QRect, area);
    QCOMPARE(OpenglRender2::computeViewport(picture, view, mode), area);
}

void tst_OpenglRender2::standardModeDrawsBars()
{
    // 320 x 180 view (widget less a pixel) and a 160 x 40 picture: 320 x 80
    // at y 50, black above and below.
    feed(fixtures::solidFrame(160, 40, Qt::white), 160, 40);
    QImage image = paint();
    QVERIFY(fixtures::near(image.pixel(160, 90), Qt::white));
    QVERIFY(fixtures::near(image.pixel(160, 20), Qt::black));
    QVERIFY(fixtures::near(image.pixel(160, 160), Qt::black));
    m_render->setDisplayMode(OpenglRender2::FullMode);
    feed(fixtures::solidFrame(160, 40, Qt::white), 160, 40);
    image = paint();
    // In full mode the picture fills the view, so a row that was a black bar now shows white.
    QVERIFY(fixtures::near(image.pixel(160, 20), Qt::white));
}

void tst_OpenglRender2::captureTakesTheNextDrawnPicture()
{
    struct Capture
    {
        QString path;
        int width = 0;
        int height = 0;
        QByteArray data;
    };
    QList<Capture> captured;
    connect(m_render,
            &OpenglRender2::captured,
            this,
            [&captured](char *path, int w, int h, char *data, int size) {
                // The signal hands raw pointers, so the path and the bytes are copied at once.
                captured << Capture{QString(path), w, h, QByteArray(data, size)};
            });
    feed(fixtures::solidFrame(64, 32, Qt::red), 64, 32);
    paint();
    m_render->capture("/tmp/shot.jpg");
    // A capture is taken only when a new picture is drawn; drawing the old one again does not
    // count.
    paint(); // nothing new: nothing captured
    QCOMPARE(captured.size(), 0);
    m_render->setPaused(true);
    // This picture arrives while paused and is dropped, so the capture still waits.
    feed(fixtures::solidFrame(64, 32, Qt::red), 64, 32);
    paint();
    QCOMPARE(captured.size(), 0);
    m_render->setPaused(false);
    const QByteArray frame = fixtures::solidFrame(64, 32, Qt::green);
    feed(frame, 64, 32);
    paint();
    QCOMPARE(captured.size(), 1);
    QCOMPARE(captured[0].path, QString("/tmp/shot.jpg"));
    QCOMPARE(captured[0].width, 64);
    QCOMPARE(captured[0].height, 32);
    // The captured bytes are the green frame exactly as fed, and once taken the capture is no
    // longer pending.
    QCOMPARE(captured[0].data, frame);
    QVERIFY(!m_render->isCapturePending());
}

int main(int argc, char *argv[])
{
    // With no display server set, Qt's offscreen platform is used so the tests run headless.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = 0;
    for (RenderPathChoice::Path path : {RenderPathChoice::Raster, RenderPathChoice::Gl}) {
        tst_OpenglRender2 test(path);
        // Raster runs first, then Gl. The exit code is the sum of both runs' failures.
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

#include "tst_OpenglRender2.moc"
