// Which drawing path a driver gets, from its GL_RENDERER text.
#include "media/RenderPathChoice.h"

#include <QtTest>

class tst_RenderPathChoice : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void tst_RenderPathChoice::choose_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("contextMade");
    QTest::addColumn<int>("path");
    const int gl = RenderPathChoice::Gl;
    const int raster = RenderPathChoice::Raster;
    // Software renderers are matched by name in any letter case, even when wrapped inside another
    // driver's text, and get the raster path.
    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true << raster;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true << raster;
    QTest::newRow("swrast") << QByteArray("swrast") << true << raster;
    QTest::newRow("classic software rasterizer")
            << QByteArray("Software Rasterizer") << true << raster;
    QTest::newRow("upper case") << QByteArray("LLVMPIPE") << true << raster;
    QTest::newRow("virgl over llvmpipe")
            << QByteArray("virgl (llvmpipe (LLVM 15.0.6, 256 bits))") << true << raster;
    // Having no context always means raster, whereas a context with empty renderer text is taken
    // as hardware and gets GL.
    QTest::newRow("no context") << QByteArray() << false << raster;
    QTest::newRow("context without renderer text") << QByteArray() << true << gl;
    QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << true << gl;
    // Only the word llvmpipe counts, so a hardware driver that merely mentions LLVM stays on GL.
    QTest::newRow("radeon names LLVM, not llvmpipe") << QByteArray(
            "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)")
                                                     << true << gl;
    QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << true << gl;
}

void tst_RenderPathChoice::choose()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, contextMade);
    QFETCH(int, path);
    // choose returns the enum, which is cast to int to match the int column.
    QCOMPARE(int(RenderPathChoice::choose(renderer, contextMade)), path);
}

QTEST_APPLESS_MAIN(tst_RenderPathChoice)
#include "tst_RenderPathChoice.moc"
