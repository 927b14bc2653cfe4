// Without OpenGL (here: Qt's X11 platform without its GL integration) the
// process draws video on the raster path from the start, says so in one
// log line, and the renderer shows its pictures and overlays.
#include "FrameFixtures.h"
#include "media/OpenglRender.h"
#include "media/RenderPathChoice.h"

#include <QtTest>

namespace {

QStringList g_mediaLines;
QtMessageHandler g_previous = nullptr;

void keepMediaLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "korvane.media") == 0)
        g_mediaLines << text;
    if (g_previous)
        g_previous(type, context, text);
}

bool near(QRgb got, const QColor &want, int tolerance = 24)
{
    return std::abs(qRed(got) - want.red()) <= tolerance && std::abs(qGreen(got) - want.green()) <= tolerance
           && std::abs(qBlue(got) - want.blue()) <= tolerance;
}

} // namespace

class tst_RenderFallback : public QObject
{
    Q_OBJECT
private slots:
    void noContextMeansRaster();
};

void tst_RenderFallback::noContextMeansRaster()
{
    g_previous = qInstallMessageHandler(keepMediaLines);
    QCOMPARE(RenderPathChoice::current(), RenderPathChoice::Raster);
    QCOMPARE(RenderPathChoice::current(), RenderPathChoice::Raster);
    qInstallMessageHandler(g_previous);
    QCOMPARE(g_mediaLines.size(), 1);
    QVERIFY2(g_mediaLines.first().contains(QLatin1String("raster")), qPrintable(g_mediaLines.first()));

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
        const QRgb got = image.pixel((2 * i + 1) * 320 / 16, 80);
        QVERIFY2(near(got, bars[i]), qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(got, 0, 16)));
    }
    QVERIFY(near(image.pixel(160, 0), Qt::green));
}

int main(int argc, char *argv[])
{
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_RenderFallback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RenderFallback.moc"
