// The camera's media pages against a private simulator through the real
// device library: each page opened from the tree and filled (a screenshot of
// it), the pages a camera without audio, snapshots or light board is not
// offered, round trips (change, save, reopen, see it, and see it in the
// simulator's block): a Chinese title with corners and the OSD off; encoder,
// rate and bit rate from the camera's list; volume; snapshot quality, speed
// and stream; fill light per light board; media info showing H265+ once the
// encode record carries the flag; and the reliability cases (a camera
// without an audio list, refused and damaged replies, a camera rebooting
// while a page saves, a Viewer log-in).
#include "SimTestBase.h"

#include "common/Globals.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

using namespace rctest;

namespace {

// Values index the simulator's devices in the order initTestCase lists them (0 to 4). Viewer is no
// device of its own: dev() maps it to the Full device, and only its log-in handle differs.
enum Camera { Full = 0, NoAudioList = 1, Bare = 2, ControlLight = 3, SingleLight = 4, Viewer = 5 };

// The full camera's media block (single quotes: it stands in a JSON text): a Chinese title
// ("通道一") and an H.265 main stream whose H.265+ flag is off.
const char kFullMedia[]
        = R"(<MediaConfig><Video><Encode><EncodeConfig Stream='1' Resolution='1920x1080' EncodeFormat='H265' BitRateControl='VBR' Initquant='50' BitRate='2048' FrameRate='25'/><EncodeConfig Stream='2' Resolution='640x360' EncodeFormat='H264' BitRateControl='CBR' Initquant='25' BitRate='512' FrameRate='15'/><AdvanceEncodeConfig H265plus='0' H265subplus='0'/></Encode><JpegConfig Enable='1' Stream='1' Quality='80' Framerate='1'/><Overlay Enable='1' Transparency='1'><TimeOverlay PosX='0' PosY='0' Format='yyyy/mm/dd hh:mm:ss' WeekDisplayEn='1'/><TitleOverlay PosX='1' PosY='1' Title='cda8b5c0d2bb'/></Overlay></Video><Audio><Capture Volume='50'/><Encode Enable='1' SampleRate='16000' EncodeType='AAC' BitRate='32000'/></Audio></MediaConfig>)";

} // namespace

class tst_MediaPagesSim : public DialogSimTest
{
    Q_OBJECT

    std::string dev(int i) const { return m_sim->device(i == Viewer ? Full : i); }
    // Reads the simulator's stored block for command number cmd on the given camera through the
    // control channel, so a test can check what a save actually reached.
    QString block(int camera, int cmd)
    {
        return control("config " + dev(camera) + " " + std::to_string(cmd));
    }

private slots:
    void initTestCase()
    {
        // The media block goes into a std::string so it can be joined with the raw literals around
        // it; two plain char arrays cannot be added with +.
        const std::string fullMedia = kFullMedia;
        // Five device descriptions in the same order as the Camera enum. Full also has a Viewer
        // account. NoList is given a preset 1031 reply that carries only a video list. The second
        // argument makes a simulated reboot last 1500 ms, which rebootWhileSaving relies on.
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Full", "kind": "ipc", "serial": "MD-FULL", "password": "pw", "capability": "full",
                            "accounts": [{"user": "view", "password": "v1", "group": "Viewer"}],
                            "blocks": {"500": ")"
                                + fullMedia + R"("}})",
                        R"({"name": "NoList", "kind": "ipc", "serial": "MD-NOLIST", "password": "pw",
                            "capability": "picture_capture", "audio": true,
                            "blocks": {"1031": "<RESPONSE_PARAM><VideoCap CapList='1920x1080,H264,0,4096,512,8192,25,1,25,0,1;'/></RESPONSE_PARAM>"}})",
                        R"({"name": "Bare", "kind": "ipc", "serial": "MD-BARE", "password": "pw", "capability": "picture_capture,no_picture_capture", "audio": false})",
                        R"({"name": "Ctrl", "kind": "ipc", "serial": "MD-CTRL", "password": "pw", "capability": "LightBoard_LightCtrl_IPC", "audio": false})",
                        R"({"name": "Single", "kind": "ipc", "serial": "MD-SINGLE", "password": "pw", "capability": "LightBoard_SinglePWM_IPC,LightBoard_LightCtrl_IPC", "audio": false})"},
                R"("rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        startHost();
        // An empty result means every listed camera logged in; otherwise the text becomes the
        // failure message.
        const std::string failed = loginAll({Full, NoAudioList, Bare, ControlLight, SingleLight});
        QVERIFY2(failed.empty(), failed.c_str());
        // A second session on the Full device with the view account's credentials. Its handle is
        // kept under Viewer so later steps reach that session rather than the full-rights one.
        const int viewer = m_host->login(dev(Full), "v1", "view");
        QVERIFY(viewer > 0);
        m_handles.insert(Viewer, viewer);
    }
    void cleanupTestCase() { stopHost(); }
    // Each test starts with no recorded messages, so message comparisons see only its own saves.
    void init() { m_messages->messages.clear(); }
    // Closing the dialog after every test makes the next open() start from a fresh dialog.
    void cleanup() { m_host->closeDialog(); }

    void pagesAndScreenshots_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shot");
        QTest::newRow("time and title") << 301 << "mediapage_time_title.png";
        QTest::newRow("picture capture") << 303 << "mediapage_picture_capture.png";
        QTest::newRow("audio capture") << 304 << "mediapage_audio_capture.png";
        QTest::newRow("audio encode") << 305 << "mediapage_audio_encode.png";
        QTest::newRow("fill light") << 306 << "mediapage_fill_light.png";
        QTest::newRow("media info") << 308 << "mediapage_media_info.png";
    }
    // For each row, the selected page must first yield to the wait page while its configuration is
    // fetched. The real page must then replace it within kHostWaitMs before the screenshot is
    // taken.
    void pagesAndScreenshots()
    {
        QFETCH(int, page);
        QFETCH(QString, shot);
        QVERIFY(open(Full));
        QVERIFY(dialog()->selectPage(page));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(page); }, kHostWaitMs));
        QVERIFY(saveShot(dialog(), shot));
    }

    void offered_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<int>>("absent");
        // The full camera offers all six media pages. The bare one keeps only 301 and 308, and a
        // control-only light board adds 306.
        QTest::newRow("full") << int(Full) << QList<int>{301, 303, 304, 305, 306, 308}
                              << QList<int>{};
        QTest::newRow("no audio, no snapshots, no light")
                << int(Bare) << QList<int>{301, 308} << QList<int>{303, 304, 305, 306};
        QTest::newRow("control light board")
                << int(ControlLight) << QList<int>{301, 306, 308} << QList<int>{303, 304, 305};
    }
    // selectPage returning false is how a page the camera is not offered shows up, so both
    // directions are checked per page.
    void offered()
    {
        QFETCH(int, camera);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, absent);
        QVERIFY(open(camera));
        for (int page : pages)
            QVERIFY2(dialog()->selectPage(page), qPrintable(QString::number(page)));
        for (int page : absent)
            QVERIFY2(!dialog()->selectPage(page), qPrintable(QString::number(page)));
    }

    void titleRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(301));
        // The stored title reaches the form; the test expects the stored TitleOverlay position
        // PosX 1, PosY 1 to show as index 3.
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString::fromUtf8("通道一"));
        QCOMPARE(field<QComboBox>(301, "titlePos")->currentIndex(), 3);
        field<QLineEdit>(301, "title")->setText(QString::fromUtf8("前门 2"));
        field<QComboBox>(301, "timePos")->setCurrentIndex(2);
        field<QComboBox>(301, "titlePos")->setCurrentIndex(1);
        // Save results come back as "Kind|Text" strings and are compared verbatim, spelling
        // included.
        QCOMPARE(save(301), QStringList{"Successe|Configuration successe"});
        // After a save the block is written with double quotes, unlike the single-quoted seed. The
        // title is checked as the encoded value the camera stores.
        QVERIFY2(block(Full, 500).contains("Title=\"c7b0c3c52032\""), qPrintable(block(Full, 500)));
        // The overlay switched off: its disabled settings go back as stored,
        // whatever the form shows meanwhile.
        field<QComboBox>(301, "osd")->setCurrentIndex(0);
        // Text typed while the OSD is off must not reach the camera; the next check finds the
        // previous title still stored.
        field<QLineEdit>(301, "title")->setText(QStringLiteral("not sent"));
        QCOMPARE(save(301), QStringList{"Successe|Configuration successe"});
        const QString stored = block(Full, 500);
        QVERIFY2(stored.contains("Title=\"c7b0c3c52032\"")
                         && stored.contains("<Overlay Enable=\"0\""),
                 qPrintable(stored));
        // Reopening reloads from the camera, so these checks see stored values, not what the form
        // kept.
        QVERIFY(reopen(Full, 301));
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString::fromUtf8("前门 2"));
        QCOMPARE(field<QComboBox>(301, "timePos")->currentIndex(), 2);
        QCOMPARE(field<QComboBox>(301, "titlePos")->currentIndex(), 1);
        QCOMPARE(field<QComboBox>(301, "osd")->currentIndex(), 0);
        // With the OSD off, the title field stays disabled after reopening.
        QVERIFY(!field<QLineEdit>(301, "title")->isEnabled());
    }

    void audioRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(305));
        QCOMPARE(field<QComboBox>(305, "encodeType")->currentText(), QString("AAC"));
        // setCurrentText on these combo boxes only takes effect if the item exists, so these three
        // lines also depend on the camera's list offering G711A, 8000 and 64000.
        field<QComboBox>(305, "encodeType")->setCurrentText("G711A");
        field<QComboBox>(305, "sampleRate")->setCurrentText("8000");
        field<QComboBox>(305, "bitRate")->setCurrentText("64000");
        QCOMPARE(save(305), QStringList{"Successe|Configuration successe"});
        // One of two attribute adjacencies is enough, because either pair shows the new encoder
        // stored with one of its new settings.
        QVERIFY(block(Full, 500).contains("EncodeType=\"G711A\" BitRate=\"64000\"")
                || block(Full, 500).contains("SampleRate=\"8000\" EncodeType=\"G711A\""));
        // Only what the list pairs with G711A at 8000 is offered; a save the
        // camera refuses is reported.
        QCOMPARE(field<QComboBox>(305, "sampleRate")->count(), 1);
        QCOMPARE(field<QComboBox>(305, "bitRate")->count(), 1);
        // The simulator now refuses command 522, and the page must report that as a failure. The
        // refusal is switched off before reopening so the reload reads normally and shows the
        // earlier successful save.
        QVERIFY(control("fail " + dev(Full) + " 522 on").startsWith("ok"));
        QCOMPARE(save(305), QStringList{"Error|Configuration failure"});
        QVERIFY(control("fail " + dev(Full) + " 522 off").startsWith("ok"));
        QVERIFY(reopen(Full, 305));
        QCOMPARE(field<QComboBox>(305, "encodeType")->currentText(), QString("G711A"));
        QCOMPARE(field<QComboBox>(305, "sampleRate")->currentText(), QString("8000"));
        QCOMPARE(field<QComboBox>(305, "bitRate")->currentText(), QString("64000"));

        QVERIFY(showPage(304));
        // The volume is typed as text and is expected to be stored as the Capture Volume
        // attribute.
        field<QLineEdit>(304, "volume")->setText("77");
        QCOMPARE(save(304), QStringList{"Successe|Configuration successe"});
        QVERIFY(block(Full, 500).contains("<Capture Volume=\"77\""));
        QVERIFY(reopen(Full, 304));
        QCOMPARE(field<QLineEdit>(304, "volume")->text(), QString("77"));
    }

    void snapshotRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(303));
        // Source index 1 is expected as Stream 2, quality as Quality and speed as Framerate in the
        // JpegConfig element.
        field<QComboBox>(303, "source")->setCurrentIndex(1);
        field<QLineEdit>(303, "quality")->setText("45");
        field<QLineEdit>(303, "speed")->setText("2");
        QCOMPARE(save(303), QStringList{"Successe|Configuration successe"});
        QVERIFY2(block(Full, 500).contains(
                         "<JpegConfig Enable=\"1\" Stream=\"2\" Quality=\"45\" Framerate=\"2\""),
                 qPrintable(block(Full, 500)));
        QVERIFY(reopen(Full, 303));
        QCOMPARE(field<QComboBox>(303, "source")->currentIndex(), 1);
        QCOMPARE(field<QLineEdit>(303, "quality")->text(), QString("45"));
        QCOMPARE(field<QLineEdit>(303, "speed")->text(), QString("2"));
    }

    void fillLightRoundTrip_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QStringList>("rows");
        // Which rows are shown follows each camera's light board capability. Full shows all three,
        // the single-PWM board shows no type row, and the control-only board shows just the
        // control row.
        QTest::newRow("double PWM")
                << int(Full) << QStringList{"lightType", "lightControl", "brightness"};
        QTest::newRow("single PWM")
                << int(SingleLight) << QStringList{"lightControl", "brightness"};
        QTest::newRow("control only") << int(ControlLight) << QStringList{"lightControl"};
    }
    void fillLightRoundTrip()
    {
        QFETCH(int, camera);
        QFETCH(QStringList, rows);
        QVERIFY(open(camera));
        QVERIFY(showPage(306));
        QStringList visible;
        // isVisible is used rather than isHidden, so a row only counts when it is actually on
        // screen in the open dialog.
        for (const char *name : {"lightType", "lightControl", "brightness"})
            if (field<QWidget>(306, name)->isVisible())
                visible << name;
        QCOMPARE(visible, rows);
        // A hidden brightness row sends the camera's own value.
        const QString brightness
                = rows.contains("brightness")
                          ? QStringLiteral("70")
                          : block(camera, 1300).section("LightVal=\"", 1).section('"', 0, 0);
        // The same values are entered on every camera, hidden rows included, and the stored block
        // is expected to carry mode 2 and control 1 in each case.
        field<QComboBox>(306, "lightType")->setCurrentIndex(2);
        field<QComboBox>(306, "lightControl")->setCurrentIndex(1);
        field<QSlider>(306, "brightness")->setValue(70);
        QCOMPARE(save(306), QStringList{"Successe|Configuration successe"});
        QVERIFY2(block(camera, 1300)
                         .contains("LightMode=\"2\" LightCtrl=\"1\" LightVal=\"" + brightness
                                   + "\""),
                 qPrintable(block(camera, 1300)));
        QVERIFY(reopen(camera, 306));
        QCOMPARE(field<QComboBox>(306, "lightControl")->currentIndex(), 1);
        // After reopening, the slider shows whichever brightness was expected to be sent: 70, or
        // the camera's own value.
        QCOMPARE(field<QSlider>(306, "brightness")->value(), brightness.toInt());
    }

    void mediaInfoPlus()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(308));
        QCOMPARE(field<QLabel>(308, "formatMain")->text(), QString("H265"));
        QCOMPARE(field<QLabel>(308, "resolutionMain")->text(), QString("1920x1080"));
        // Only the H.265+ flag is set in block 500. The sub stream still reading H264 afterwards
        // shows the test expects the rest of the block to remain.
        QVERIFY(control("config-set " + dev(Full)
                        + " 500 <MediaConfig><Video><Encode><AdvanceEncodeConfig H265plus=\"1\"/></Encode></Video></MediaConfig>")
                        .startsWith("ok"));
        QVERIFY(reopen(Full, 308));
        QCOMPARE(field<QLabel>(308, "formatMain")->text(), QString("H265+"));
        QCOMPARE(field<QLabel>(308, "formatSub")->text(), QString("H264"));
    }

    // A camera whose capability reply has no audio list: its own values are
    // shown (not another camera's list) and the save is refused.
    void noAudioList()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(305));
        // With a camera that has an audio list, at least two encoders are offered. This is the
        // contrast for the single entry that follows.
        QVERIFY(field<QComboBox>(305, "encodeType")->count() >= 2);
        m_host->closeDialog();
        QVERIFY(open(NoAudioList));
        QVERIFY(showPage(305));
        QCOMPARE(field<QComboBox>(305, "encodeType")->count(), 1);
        // The block is captured before the refused save and compared after it, proving nothing was
        // sent.
        const QString before = block(NoAudioList, 500);
        QCOMPARE(
                save(305),
                QStringList{
                        "Error|The camera reported no audio encoders; the audio encoding cannot be saved."});
        QCOMPARE(block(NoAudioList, 500), before);
    }

    void reliability_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("waitText");
        QTest::newRow("refused 500") << 301 << "fail 500"
                                     << "Failed to get the configuration from the device.";
        QTest::newRow("silent 1300") << 306 << "mute 1300"
                                     << "The device did not answer in time.";
        QTest::newRow("wrong root 500") << 308 << "garble 500 wrong-root"
                                        << "Failed to get the configuration from the device.";
        QTest::newRow("truncated 1031") << 305 << "garble 1031 truncated"
                                        << "Failed to get the configuration from the device.";
        QTest::newRow("short 500") << 303 << "reply-once 500 <MediaConfig/>"
                                   << "Failed to get the configuration from the device.";
    }
    void reliability()
    {
        QFETCH(int, page);
        QFETCH(QString, fault);
        QFETCH(QString, waitText);
        // The first word is the simulator command and the second the command number. fail and mute
        // take "on"; the others pass everything after the second word, e.g. "garble 500
        // wrong-root" passes "wrong-root" and the reply-once row passes "<MediaConfig/>".
        const QStringList parts = fault.split(' ');
        const std::string rest = parts[0] == "fail" || parts[0] == "mute"
                                         ? "on"
                                         : fault.section(' ', 2).toStdString();
        // Sent as "<command> <device> <number> <argument>", for instance "mute <device> 1300 on".
        QVERIFY(control(parts[0].toStdString() + " " + dev(Full) + " " + parts[1].toStdString()
                        + " " + rest)
                        .startsWith("ok"));
        QVERIFY(open(Full));
        // The page never replaces the wait page; instead the wait page keeps the error text for
        // the fault.
        QVERIFY(!showPage(page));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QCOMPARE(dialog()->waitPage()->text(), waitText);
        // reply-once is never switched off here; every other fault gets "off" so later tests read
        // the camera normally.
        if (parts[0] != "reply-once")
            QVERIFY(control(parts[0].toStdString() + " " + dev(Full) + " " + parts[1].toStdString()
                            + " off")
                            .startsWith("ok"));
    }

    // A Viewer may read but not change: the camera refuses and the page says
    // so; the block stays as it was.
    void viewerRefused()
    {
        // The Viewer session opens the same Full camera and can read the audio capture page.
        QVERIFY(open(Viewer));
        QVERIFY(showPage(304));
        const QString before = block(Full, 500);
        field<QLineEdit>(304, "volume")->setText("12");
        // The refusal is reported only as the generic failure, and the block compared afterwards
        // is unchanged.
        QCOMPARE(save(304), QStringList{"Error|Configuration failure"});
        QCOMPARE(block(Full, 500), before);
    }

    // The camera reboots while the page waits for the answer to its save:
    // the failure is reported, and the block holds the old or the new values.
    void rebootWhileSaving()
    {
        QVERIFY(open(SingleLight));
        QVERIFY(showPage(306));
        const QString before = block(SingleLight, 1300);
        field<QSlider>(306, "brightness")->setValue(12);
        // The answer to command 1301 is held back for 2500 ms, longer than the 1500 ms reboot, so
        // the reboot starts while the save is still waiting.
        QVERIFY(control("delay " + dev(SingleLight) + " 1301 2500").startsWith("ok"));
        // Messages are cleared just before clicking, so the wait below sees only the save's own
        // result.
        m_messages->messages.clear();
        field<QPushButton>(306, "save")->click();
        // The click returns with the save still pending, which lets the reboot be triggered
        // mid-save.
        QVERIFY(dialog()->isWaitingForSave());
        QVERIFY(control("reboot " + dev(SingleLight)).startsWith("ok"));
        QVERIFY(QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs));
        QCOMPARE(m_messages->messages, QStringList{"Error|Configuration failure"});
        // The delay is reset to 0 so later saves on this camera are not slowed.
        QVERIFY(control("delay " + dev(SingleLight) + " 1301 0").startsWith("ok"));
        // The test waits first for the simulator device to come back online, then for the host
        // session to log in again. Only then is the block read, and the next test finds a
        // logged-in camera.
        QVERIFY(QTest::qWaitFor(
                [&] { return control("state " + dev(SingleLight)).contains("online=1"); },
                kHostWaitMs));
        QVERIFY(QTest::qWaitFor(
                [&] { return m_host->status(m_handles.value(SingleLight)) == ZK_STATUS_LOGGED_IN; },
                kHostWaitMs));
        const QString after = block(SingleLight, 1300);
        // Either outcome passes, because the reboot may come before or after the simulator stores
        // the new value.
        QVERIFY2(after == before || after.contains("LightVal=\"12\""),
                 qPrintable(before + " -> " + after));
    }
};

QTEST_MAIN(tst_MediaPagesSim)
#include "tst_MediaPagesSim.moc"
