// The live-view page on both drawing paths (raster, and OpenGL where a
// context can be made): four cells of a 4-cell layout fed with colour-bar
// pictures by a stand-in decode thread, the way the stream manager hands
// decoded frames to every viewer of a stream. The picture of the page is
// saved as liveview_4cells_<path>.png in the working folder.
#include "LiveViewFakes.h"
#include "tests/media/FrameFixtures.h"

#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "media/RenderPathChoice.h"
#include "tests/support/GlProbe.h"

#include <QtTest>

#include <thread>

namespace {

// What the decode callback does with a picture: every window of the slot
// gets a copy.
void deliver(LiveDevice *device, int stream, const QByteArray &frame, int w, int h)
{
    StreamSlot &slot = device->streams[stream];
    QMutexLocker lock(&slot.lock);
    for (OpenglRender *viewer : qAsConst(slot.windows))
        viewer->inputFrame(frame.constData(), frame.size(), w, h);
}

} // namespace

class tst_LiveViewScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void fourCellsShowColourBars_data();
    void fourCellsShowColourBars();
};

void tst_LiveViewScreenshot::fourCellsShowColourBars_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("raster") << int(RenderPathChoice::Raster);
    QTest::newRow("opengl") << int(RenderPathChoice::Gl);
}

void tst_LiveViewScreenshot::fourCellsShowColourBars()
{
    QFETCH(int, path);
    if (path == RenderPathChoice::Gl)
        SKIP_WITHOUT_GL_CONTEXT();
    RenderPathChoice::force(RenderPathChoice::Path(path));
    RegistryFixture reg;
    FakeLiveStreams streams;
    setLiveStreams(&streams);
    reg.addGroup("Default", 1);
    QVector<LiveDevice *> devices;
    for (int i = 1; i <= 4; ++i)
        devices << reg.addDevice(QByteArray("127.0.0." + QByteArray::number(i)).constData());
    {
        MainView page(nullptr, &reg.registry, &reg.store);
        page.resize(1029, 740);
        page.layoutWidgets();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        MainviewVideoWidget *grid = page.videoWidget();
        grid->setScreenNum(4);
        for (LiveDevice *d : devices)
            QCOMPARE(grid->playChannel(d), 0);
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(int(grid->cell(i)->path()), path);
            QVERIFY2(grid->cell(i)->isValid() && grid->cell(i)->isGlReady(),
                     "the cells' drawing set-up did not complete");
        }

        const QVector<QColor> bars = fixtures::colourBars();
        const QByteArray frame = fixtures::makeFrame(64, 32, bars);
        std::thread decoder([&] {
            for (LiveDevice *d : devices)
                deliver(d, 0, frame, 64, 32);
        });
        decoder.join();

        for (int i = 0; i < 4; ++i) {
            VideoForm *cell = grid->cell(i);
            const QImage image = cell->grabFramebuffer();
            QVERIFY(!image.isNull());
            const int w = image.width();
            const int h = image.height();
            for (int b = 0; b < bars.size(); ++b) {
                const QRgb got = image.pixel((2 * b + 1) * w / 16, h / 2);
                QVERIFY2(fixtures::near(got, bars[b]),
                         qPrintable(QStringLiteral("cell %1 bar %2 is (%3, %4, %5)")
                                            .arg(i)
                                            .arg(b)
                                            .arg(qRed(got))
                                            .arg(qGreen(got))
                                            .arg(qBlue(got))));
            }
        }
        const QImage shot = page.grab().toImage();
        QVERIFY(shot.save(QStringLiteral("liveview_4cells_%1.png").arg(QTest::currentDataTag())));
    }
    setLiveStreams(nullptr);
}

QTEST_MAIN(tst_LiveViewScreenshot)
#include "tst_LiveViewScreenshot.moc"
