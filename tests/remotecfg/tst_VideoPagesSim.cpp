// The camera's video pages against a private simulator through the real
// device library: the encode page opened from the tree (lists from the
// camera's stream list, values from its block; a screenshot), a round trip
// (resolution, bitrate, bitrate control: saved, seen in the camera's 501 and
// 500, seen again after reopening), and a set the camera refuses because a
// value is outside its list (reported, nothing stored).
#include "ConfigSimHost.h"
#include "RemoteCfgFixture.h"

#include "common/Globals.h"
#include "devconfig/NDX_VideoView_RmCfg.h"
#include "remotecfg/MD_VideoCode_Widget.h"
#include "tests/zentrik/SimProcess.h"
#include "ombrel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace rctest;

namespace {

enum Camera { Full = 0, Bare = 1 };

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class tst_VideoPagesSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ConfigSimHost> m_host;
    std::unique_ptr<SettingsScope> m_settings;
    std::unique_ptr<MessageRecorder> m_messages;
    QMap<int, int> m_handles;

    std::string dev(int i) const { return m_sim->device(i); }
    QString control(const std::string &line) { return QString::fromStdString(m_sim->control(line)); }
    RemoteConfigSetting *dialog() const { return m_host->dialog(); }
    QWidget *shown() const { return dialog()->pageStack()->currentWidget(); }
    bool open(int camera, int id)
    {
        m_host->closeDialog();
        if (!m_host->openDialog(m_handles.value(camera)) ||
            !ConfigSimHost::waitUntil([&] { return shown() == dialog()->page(100); }) || !dialog()->selectPage(id))
            return false;
        return ConfigSimHost::waitUntil([&] { return shown() == dialog()->page(id) || !dialog()->isWaitingForPage(); }) &&
               shown() == dialog()->page(id);
    }
    template <class T> T *field(int page, const char *name) { return dialog()->page(page)->findChild<T *>(name); }
    QStringList save(int page)
    {
        m_messages->messages.clear();
        field<QPushButton>(page, "save")->click();
        ConfigSimHost::waitUntil([&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); });
        return m_messages->messages;
    }
    QString block(int camera, int cmd) { return control("config " + dev(camera) + " " + std::to_string(cmd)); }
    int openStreams(int camera)
    {
        return control("streams " + dev(camera)).section("open=", 1).section(' ', 0, 0).toInt();
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
            std::vector<std::string>{
                R"({"name": "Full", "kind": "ipc", "serial": "MV-FULL", "password": "pw", "capability": "full"})",
                R"({"name": "Bare", "kind": "ipc", "serial": "MV-BARE", "password": "pw", "capability": "bare"})"},
            R"("networkRestartMs": 300, "rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        OM_Init();
        g_appDir = qEnvironmentVariable("KORVANE_BIN");
        m_settings = std::make_unique<SettingsScope>(3000);
        m_messages = std::make_unique<MessageRecorder>();
        m_host = std::make_unique<ConfigSimHost>();
        for (int camera : {Full, Bare}) {
            const int handle = m_host->login(dev(camera), "pw");
            QVERIFY2(handle > 0, dev(camera).c_str());
            m_handles.insert(camera, handle);
        }
    }
    void cleanupTestCase()
    {
        m_host.reset();
        m_messages.reset();
        m_settings.reset();
        m_sim.reset();
    }
    void init() { m_messages->messages.clear(); }
    void cleanup() { m_host->closeDialog(); }

    void encodeOpensWithTheCamerasLists()
    {
        QVERIFY(open(Full, 302));
        QCOMPARE(items(field<QComboBox>(302, "mainResolution")), (QStringList{"1920x1080", "1280x720"}));
        QCOMPARE(items(field<QComboBox>(302, "subResolution")), QStringList{"640x360"});
        QCOMPARE(field<QComboBox>(302, "mainResolution")->currentText(), QStringLiteral("1920x1080"));
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(), QStringLiteral("4096"));
        // The sub stream plays at once; "Main Stream" adds the main one.
        auto *page = static_cast<MD_VideoCode_Widget *>(dialog()->page(302));
        QTRY_VERIFY_WITH_TIMEOUT(page->subView()->isPlaying() && page->subView()->framePool().drawnFrames() > 3, 10000);
        QVERIFY(!page->mainView()->isPlaying());
        field<QCheckBox>(302, "mainStreamPreview")->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(page->mainView()->framePool().drawnFrames() > 3, 10000);
        QCOMPARE(openStreams(Full), 2);
        QVERIFY(dialog()->grab().save("videopage_encode.png"));
        // Another page stops both; so does closing the dialog.
        QVERIFY(dialog()->selectPage(100));
        QTRY_COMPARE(openStreams(Full), 0);
        QVERIFY(!page->mainView()->isPlaying() && !page->subView()->isPlaying());
    }

    void encodeRoundTrip()
    {
        QVERIFY(open(Full, 302));
        field<QComboBox>(302, "mainResolution")->setCurrentText(QStringLiteral("1280x720"));
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(), QStringLiteral("2048")); // the entry's default
        field<QLineEdit>(302, "mainBitRate")->setText(QStringLiteral("3000"));
        field<QComboBox>(302, "mainBitRateControl")->setCurrentText(QStringLiteral("VBR"));
        QCOMPARE(save(302), QStringList{"Successe|Configuration successe"});
        for (int cmd : {501, 500}) {
            const QString stored = block(Full, cmd);
            QVERIFY2(stored.contains("Resolution=\"1280x720\"") && stored.contains("BitRate=\"3000\"") &&
                         stored.contains("BitRateControl=\"VBR\""),
                     qPrintable(stored));
        }
        QVERIFY(open(Full, 302));
        QCOMPARE(field<QComboBox>(302, "mainResolution")->currentText(), QStringLiteral("1280x720"));
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(), QStringLiteral("3000"));
        QCOMPARE(field<QComboBox>(302, "mainBitRateControl")->currentText(), QStringLiteral("VBR"));
    }

    // A bitrate within the page's fixed bounds but above the entry's maximum:
    // the camera refuses, the page says so, the block keeps its values.
    void encodeRefusedOutsideTheList()
    {
        QVERIFY(open(Bare, 302));
        const QString before = block(Bare, 501);
        field<QLineEdit>(302, "subBitRate")->setText(QStringLiteral("1500")); // 640x360 allows 64-1024
        QCOMPARE(save(302), QStringList{"Error|Configuration failure"});
        QCOMPARE(block(Bare, 501), before);
    }
};

QTEST_MAIN(tst_VideoPagesSim)
#include "tst_VideoPagesSim.moc"
