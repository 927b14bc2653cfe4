// A simulated camera's picture through the whole live path: device library,
// player, frame pool and OpenGL paint. The simulator draws 75 % colour bars
// over the top two thirds (white, yellow, cyan, green, magenta, red, blue);
// each bar's centre must show its colour.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceLogin.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "media/OpenglRender.h"
#include "tests/support/GlProbe.h"
#include "tests/support/SimProcess.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Sends one simulated camera's main stream through login, LiveStreamManager::startLive and an
// OpenglRender window, then polls the window's framebuffer until every bar's sample pixel matches
// or 20 seconds pass. initTestCase first runs SKIP_WITHOUT_GL_CONTEXT, then starts the simulator
// with the single camera description and builds ClientCore for local login. cleanupTestCase takes
// the core down before the simulator. kWidth and kHeight equal the main resolution in kCamera, and
// the window is sized to them, so the decoded frame size can be compared exactly.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

const char *kCamera
        = R"({"kind": "ipc", "type": "IPC-A1", "user": "admin", "password": "pw1", "audio": false,
  "main": "320x180", "sub": "160x96", "keyInterval": 10})";

// 191 is 75 % of 255 (191.25), in the bar order the simulator draws.
const QRgb kBars[7] = {qRgb(191, 191, 191),
                       qRgb(191, 191, 0),
                       qRgb(0, 191, 191),
                       qRgb(0, 191, 0),
                       qRgb(191, 0, 191),
                       qRgb(191, 0, 0),
                       qRgb(0, 0, 191)};

bool near(QRgb a, QRgb b)
{
    // Each channel may differ by up to 40, so an expected 191 accepts anything from 151 to 231.
    return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40
           && std::abs(qBlue(a) - qBlue(b)) <= 40;
}

// The bar colours that do not match, empty when all do.
QString barMismatches(const QImage &image)
{
    QString result;
    if (image.isNull())
        return QStringLiteral("no image");
    // A quarter of the height lies within the top two thirds, where the bars are drawn; at 180
    // rows it is row 45.
    const int y = image.height() / 4;
    for (int i = 0; i < 7; ++i) {
        // Samples the centre of bar i out of seven. At width 320, bar 0 is sampled at x 22 and bar
        // 6 at 13*320/14 = 297.
        const int x = (2 * i + 1) * image.width() / 14;
        const QRgb pixel = image.pixel(x, y);
        if (!near(pixel, kBars[i]))
            result += QStringLiteral("bar %1 at %2,%3 is %4; ")
                              .arg(i)
                              .arg(x)
                              .arg(y)
                              .arg(QColor(pixel).name());
    }
    return result;
}

} // namespace

class tst_LiveStreamGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cameraPictureShowsColourBars();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
};

void tst_LiveStreamGl::initTestCase()
{
    SKIP_WITHOUT_GL_CONTEXT();

    QVERIFY(m_dir.isValid());
    // Settings go to a file in the temporary directory, so the test reads and writes no user
    // settings.
    AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{kCamera});
    QVERIFY(m_sim->ready());
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    m_core = std::make_unique<ClientCore>(nullptr);
    // The global points at the core before initSdk runs.
    g_clientCore = m_core.get();
    m_core->initSdk(LoginType::Local);
}

void tst_LiveStreamGl::cleanupTestCase()
{
    if (m_core) {
        // The global is cleared after cleanup() and before the core is destroyed, so it never
        // points at a deleted core.
        m_core->cleanup();
        g_clientCore = nullptr;
        m_core.reset();
    }
    m_sim.reset();
}

void tst_LiveStreamGl::cameraPictureShowsColourBars()
{
    OpenglRender render;
    render.resize(kWidth, kHeight);
    render.show();
    QVERIFY(QTest::qWaitForWindowExposed(&render));
    // A context can be made here: a renderer that cannot draw is a fault.
    QVERIFY2(render.isValid() && render.isGlReady(),
             "the renderer's OpenGL set-up did not complete");
    render.setState(false);

    LiveDevice *camera = new LiveDevice;
    DeviceManager::initDevice(camera);
    std::strncpy(camera->address, m_sim->device(0).c_str(), sizeof camera->address - 1);
    std::strcpy(camera->user, "admin");
    std::strcpy(camera->password, "pw1");
    // The camera is registered under its address text, the key the device manager looks it up by.
    m_core->deviceManager()->insertDevice(QString::fromLatin1(camera->address), camera);

    LiveStreamManager *manager = m_core->liveStreamManager();
    QCOMPARE(loginDevice(camera), 0);
    QCOMPARE(manager->startLive(camera, &render, 0), 0);

    QString mismatches = QStringLiteral("nothing drawn");
    QElapsedTimer clock;
    clock.start();
    // Polls every 40 ms for up to 20 s. The loop stops at the first grab in which all seven bars
    // match.
    while (clock.elapsed() < 20000) {
        QTest::qWait(40);
        mismatches = barMismatches(render.grabFramebuffer());
        if (mismatches.isEmpty())
            break;
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches));
    // The decoded frame matches the camera's main resolution of 320 x 180.
    QCOMPARE(render.frameSize(), QSize(kWidth, kHeight));

    QCOMPARE(manager->stopLive(camera, &render, 0), 0);
    render.setState(true);
    logoutDevice(camera);
}

QTEST_MAIN(tst_LiveStreamGl)
#include "tst_LiveStreamGl.moc"
