// Without OpenGL (here: Qt's X11 platform without its GL integration) the
// process draws video on the raster path from the start, says so in one
// log line, and the renderer shows its pictures and overlays.
#include "FrameFixtures.h"
#include "media/OpenglRender.h"
#include "media/RenderPathChoice.h"

#include <QtTest>

class tst_RenderFallback : public QObject
{
    Q_OBJECT
private slots:
    void noContextMeansRaster();
};

void tst_RenderFallback::noContextMeansRaster()
{
    QStringList logged;
    {
        // The fixture only collects media log lines while it is in scope, so they are copied out
        // before the block ends.
        fixtures::MediaLogLines log;
        QCOMPARE(RenderPathChoice::current(), RenderPathChoice::Raster);
        // Asking a second time must not add a log line: the choice is reported once.
        QCOMPARE(RenderPathChoice::current(), RenderPathChoice::Raster);
        logged = log.lines();
    }
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QLatin1String("raster")), qPrintable(logged.first()));

    OpenglRender render;
    QCOMPARE(render.path(), RenderPathChoice::Raster);
    render.resize(320, 160);
    render.show();
    QVERIFY(QTest::qWaitForWindowExposed(&render));
    QVERIFY(render.isGlReady());
    render.setState(false);
    render.setSelected(1);
    const QVector<QColor> bars = fixtures::colourBars();
    const QByteArray frame = fixtures::makeFrame(64, 32, bars);
    render.inputFrame(frame.constData(), frame.size(), 64, 32);
    const QImage image = render.grabFramebuffer();
    for (int i = 0; i < bars.size(); ++i) {
        // (2i+1)·320/16 is the middle of column i when the 320-pixel width is split into eight,
        // sampled on row 80, the middle of the 160-pixel height.
        const QRgb got = image.pixel((2 * i + 1) * 320 / 16, 80);
        QVERIFY2(fixtures::near(got, bars[i]),
                 qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(got, 0, 16)));
    }
    QVERIFY(fixtures::near(image.pixel(160, 0), Qt::green));
}

int main(int argc, char *argv[])
{
    // Turning off the X11 GL integration before QApplication exists makes OpenGL context creation
    // fail, which forces the raster path. Without any display, the offscreen platform is used
    // instead.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_RenderFallback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RenderFallback.moc"
