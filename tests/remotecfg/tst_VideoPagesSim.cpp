// The camera's video pages against a private simulator through the real
// device library: the encode page opened from the tree (lists from the
// camera's stream list, values from its block; a screenshot), a round trip
// (resolution, bitrate, bitrate control: saved, seen in the camera's 501 and
// 500, seen again after reopening), and a set the camera refuses because a
// value is outside its list (reported, nothing stored). The cameras of the
// shipped default config with one kind of video page each are opened as
// that config gives them.
#include "SimTestBase.h"

#include "common/Globals.h"
#include "ombrel.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_PrivacyHide_Widget.h"
#include "remotecfg/MD_VideoCode_Widget.h"
#include "remotecfg/MD_VideoCollect_Widget.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QtTest>

using namespace rctest;

namespace {

enum Camera {
    Full = 0,
    Bare = 1,
    Rebooter = 2,
    Ircut = 3,
    Basic = 4,
    Viewed = 5,
    Resizer = 6,
    FirstProfile = 7
};

// The cameras of the shipped default config whose capability is a video
// page profile ("video-..."), as JSON objects without their address and
// with the tests' password; their profile names in the same order.
std::vector<std::string> defaultConfigProfiles(QStringList &profiles)
{
    QFile file(qEnvironmentVariable("KORVANE_SOURCE_DIR") + QStringLiteral("/devsim/default.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> out;
    for (const QJsonValue &v :
         QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray()) {
        QJsonObject camera = v.toObject();
        const QString profile = camera.value("capability").toString();
        if (!profile.startsWith(QLatin1String("video-")))
            continue;
        camera.remove("address");
        camera.insert("password", "pw");
        profiles << profile;
        out.push_back(QJsonDocument(camera).toJson(QJsonDocument::Compact).toStdString());
    }
    return out;
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class tst_VideoPagesSim : public DialogSimTest
{
    Q_OBJECT

    QStringList m_profiles; // the default config's video page cameras, from FirstProfile on

    // The dialog opened afresh for the camera, the page shown.
    bool open(int camera, int id) { return reopen(camera, id); }
    QStringList save(int page)
    {
        m_messages->messages.clear();
        QPushButton *button = field<QPushButton>(page, page == 300 ? "btn_save" : "save");
        // The mask page enables Save on its next tick once a picture is shown.
        (void)QTest::qWaitFor([&] { return button->isEnabled(); }, 5000);
        button->click();
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        return m_messages->messages;
    }

private slots:
    void initTestCase()
    {
        std::vector<std::string> cameras{
                R"({"name": "Full", "kind": "ipc", "serial": "MV-FULL", "password": "pw", "capability": "full"})",
                R"({"name": "Bare", "kind": "ipc", "serial": "MV-BARE", "password": "pw", "capability": "bare", "ipcType": 100})",
                R"({"name": "Rebooter", "kind": "ipc", "serial": "MV-REBOOT", "password": "pw", "capability": "full"})",
                R"({"name": "Ircut", "kind": "ipc", "serial": "MV-IRCUT", "password": "pw", "ipcType": 102,
                    "capability": "ircut_setting,IRCUT_LUMA_CTL,video_rotation,Soft_Photoresistance_Sensitivity"})",
                R"({"name": "Basic", "kind": "ipc", "serial": "MV-BASIC", "password": "pw", "capability": "bare"})",
                R"({"name": "Viewed", "kind": "ipc", "serial": "MV-VIEW", "password": "pw", "capability": "full",
                    "accounts": [{"user": "view", "password": "v1", "group": "Viewer"}]})",
                R"({"name": "Resizer", "kind": "ipc", "serial": "MV-RESIZE", "password": "pw", "capability": "full",
                    "main": "1920x1080", "audio": false})"};
        const std::vector<std::string> profiles = defaultConfigProfiles(m_profiles);
        QVERIFY2(m_profiles.size() >= 7, qPrintable(m_profiles.join(',')));
        cameras.insert(cameras.end(), profiles.begin(), profiles.end());
        m_sim = std::make_unique<simtest::SimProcess>(
                cameras, R"("networkRestartMs": 300, "rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        OM_Init();
        startHost();
        const std::string failed = loginAll({Full, Bare, Rebooter, Ircut, Basic, Resizer});
        QVERIFY2(failed.empty(), failed.c_str());
        for (int i = 0; i < m_profiles.size(); ++i) {
            const int handle = m_host->login(dev(FirstProfile + i), "pw");
            QVERIFY2(handle > 0, qPrintable(m_profiles[i]));
            m_handles.insert(FirstProfile + i, handle);
        }
        const int viewer = m_host->login(dev(Viewed), "v1", "view");
        QVERIFY(viewer > 0);
        m_handles.insert(Viewed, viewer);
    }
    void cleanupTestCase() { stopHost(); }
    void init() { m_messages->messages.clear(); }
    void cleanup() { m_host->closeDialog(); }

    void encodeOpensWithTheCamerasLists()
    {
        QVERIFY(open(Full, 302));
        QCOMPARE(items(field<QComboBox>(302, "mainResolution")),
                 (QStringList{"1920x1080", "1280x720"}));
        QCOMPARE(items(field<QComboBox>(302, "subResolution")), QStringList{"640x360"});
        QCOMPARE(field<QComboBox>(302, "mainResolution")->currentText(),
                 QStringLiteral("1920x1080"));
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(), QStringLiteral("4096"));
        // The sub stream plays at once; "Main Stream" adds the main one.
        auto *page = static_cast<MD_VideoCode_Widget *>(dialog()->page(302));
        QTRY_VERIFY_WITH_TIMEOUT(page->subView()->isPlaying()
                                         && page->subView()->framePool().drawnFrames() > 3,
                                 10000);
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
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(),
                 QStringLiteral("2048")); // the entry's default
        field<QLineEdit>(302, "mainBitRate")->setText(QStringLiteral("3000"));
        field<QComboBox>(302, "mainBitRateControl")->setCurrentText(QStringLiteral("VBR"));
        QCOMPARE(save(302), QStringList{"Successe|Configuration successe"});
        for (int cmd : {501, 500}) {
            const QString stored = block(Full, cmd);
            QVERIFY2(stored.contains("Resolution=\"1280x720\"")
                             && stored.contains("BitRate=\"3000\"")
                             && stored.contains("BitRateControl=\"VBR\""),
                     qPrintable(stored));
        }
        QVERIFY(open(Full, 302));
        QCOMPARE(field<QComboBox>(302, "mainResolution")->currentText(),
                 QStringLiteral("1280x720"));
        QCOMPARE(field<QLineEdit>(302, "mainBitRate")->text(), QStringLiteral("3000"));
        QCOMPARE(field<QComboBox>(302, "mainBitRateControl")->currentText(), QStringLiteral("VBR"));
    }

    // The camera's masks drawn over the live main stream (one at the top
    // left corner); a drag draws another; Save stores it in picture pixels
    // with the first one kept; reopening draws both in the same place;
    // Clear asks, then removes them.
    void privacyMaskRoundTrip()
    {
        QVERIFY(control("config-set " + dev(Full)
                        + " 500 <MediaConfig><Video><Mask><MainStream Area1PosX=\"0\" Area1PosY=\"0\" "
                          "Area1Width=\"480\" Area1Height=\"270\" Area2PosX=\"0\" Area2PosY=\"0\" Area2Width=\"0\" "
                          "Area2Height=\"0\"/></Mask></Video></MediaConfig>")
                        .startsWith("ok"));
        QVERIFY(open(Full, 307));
        auto *page = static_cast<MD_PrivacyHide_Widget *>(dialog()->page(307));
        NDX_VideoView_RmCfg *view = page->view();
        QTRY_VERIFY_WITH_TIMEOUT(page->canSave(), 10000);
        QTRY_COMPARE(view->regionEditor().finishedCount(), 1);
        const QSize picture = view->frameSize();
        QVERIFY(picture.width() > 100);
        const RegionEditor::Region first = view->regionEditor().region(0);
        QCOMPARE(first.x1, 0);
        QCOMPARE(first.y1, 0);

        // Draw a second mask in the middle.
        const QPoint from(view->width() / 2, view->height() / 2),
                to(view->width() * 3 / 4, view->height() * 3 / 4);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 8; ++i) {
            QMouseEvent move(QEvent::MouseMove,
                             from + (to - from) * i / 8,
                             Qt::LeftButton,
                             Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(view->regionEditor().finishedCount(), 2);
        const quint64 drawn = view->framePool().drawnFrames();
        QTRY_VERIFY_WITH_TIMEOUT(view->framePool().drawnFrames() > drawn, 10000);
        QVERIFY(dialog()->grab().save("videopage_privacy_mask.png"));
        QCOMPARE(save(307), QStringList{"Successe|Configuration successe"});
        const QString stored = block(Full, 500);
        QVERIFY2(stored.contains(
                         "Area1PosX=\"0\" Area1PosY=\"0\" Area1Width=\"480\" Area1Height=\"270\""),
                 qPrintable(stored));
        const int px = from.x() * picture.width() / view->width();
        const QString area2 = stored.section("Area2PosX=\"", 1).section('"', 0, 0);
        QVERIFY2(qAbs(area2.toInt() - px) <= picture.width() / view->width() + 1,
                 qPrintable(stored));
        QVERIFY(stored.section("<SubStream", 1).contains("Area2PosX=\"" + area2 + "\""));

        // Reopened: both masks where they were.
        QVERIFY(open(Full, 307));
        page = static_cast<MD_PrivacyHide_Widget *>(dialog()->page(307));
        view = page->view();
        QTRY_VERIFY_WITH_TIMEOUT(page->canSave() && view->regionEditor().finishedCount() == 2,
                                 10000);
        bool found = false;
        for (int i = 0; i < RegionEditor::kMaxRegions; ++i) {
            const RegionEditor::Region &r = view->regionEditor().region(i);
            if (r.state == RegionEditor::Finished && qAbs(r.x1 - from.x()) <= 1
                && qAbs(r.y1 - from.y()) <= 1 && qAbs(r.x2 - to.x()) <= 1
                && qAbs(r.y2 - to.y()) <= 1)
                found = true;
        }
        QVERIFY(found);

        // Clear: a question first, then nothing is left.
        m_messages->messages.clear();
        QTRY_VERIFY(field<QPushButton>(307, "clear")->isEnabled());
        field<QPushButton>(307, "clear")->click();
        QCOMPARE(m_messages->questions.size(), 1);
        QVERIFY(m_messages->questions.value(0).startsWith(QStringLiteral("Clear|")));
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        QCOMPARE(m_messages->messages.value(0), QStringLiteral("Successe|Configuration successe"));
        QVERIFY(block(Full, 500).contains("Area1Width=\"0\""));
        QTRY_COMPARE(view->regionEditor().finishedCount(), 0);
    }

    // The camera reboots while both previews run: nothing crashes, and the
    // page plays again once it is selected anew after the log-in is back.
    void rebootWhilePreviewing()
    {
        QVERIFY(open(Rebooter, 302));
        auto *page = static_cast<MD_VideoCode_Widget *>(dialog()->page(302));
        page->onCheckBoxClicked(true);
        QTRY_VERIFY_WITH_TIMEOUT(page->mainView()->framePool().drawnFrames() > 0
                                         && page->subView()->framePool().drawnFrames() > 0,
                                 10000);
        QVERIFY(control("reboot " + dev(Rebooter)).startsWith("ok"));
        // Gone first (the reboot has begun), then back.
        QVERIFY(QTest::qWaitFor(
                [&] { return m_host->status(m_handles.value(Rebooter)) != ZK_STATUS_LOGGED_IN; },
                10000));
        QVERIFY(QTest::qWaitFor(
                [&] { return control("state " + dev(Rebooter)).contains("online=1"); },
                kHostWaitMs));
        QVERIFY(QTest::qWaitFor(
                [&] { return m_host->status(m_handles.value(Rebooter)) == ZK_STATUS_LOGGED_IN; },
                20000));
        QVERIFY(dialog()->selectPage(100));
        QVERIFY(!page->mainView()->isPlaying() && !page->subView()->isPlaying());
        QTRY_COMPARE(openStreams(Rebooter), 0);
        QVERIFY(dialog()->selectPage(302));
        QVERIFY(QTest::qWaitFor([&] { return shown() == page; }, kHostWaitMs));
        const quint64 before = page->subView()->framePool().drawnFrames();
        QTRY_VERIFY_WITH_TIMEOUT(page->subView()->framePool().drawnFrames() > before + 3, 10000);
        QCOMPARE(openStreams(Rebooter), 1);
    }

    // Each layout of the capture page with its preview playing the main
    // stream (screenshots).
    void captureLayouts_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("shot");
        QTest::newRow("basic") << int(Basic) << false << "videopage_capture_basic.png";
        QTest::newRow("ir-cut") << int(Ircut) << false << "videopage_capture_ircut.png";
        QTest::newRow("advanced") << int(Full) << true << "videopage_capture_advanced.png";
        QTest::newRow("video format") << int(Bare) << false << "videopage_capture_videoformat.png";
    }
    void captureLayouts()
    {
        QFETCH(int, camera);
        QFETCH(bool, advanced);
        QFETCH(QString, shot);
        QVERIFY(open(camera, 300));
        auto *page = static_cast<MD_VideoCollect_Widget *>(dialog()->page(300));
        QCOMPARE(page->advancedLayout(), advanced);
        QTRY_VERIFY_WITH_TIMEOUT(page->view()->framePool().drawnFrames() > 2, 10000);
        if (camera == Bare)
            QCOMPARE(field<QComboBox>(300, "cbbox_videoproduction")->currentText(),
                     QStringLiteral("PAL"));
        QVERIFY(dialog()->grab().save(shot));
    }

    // Round trips: a slider release, a combo, the night times, an advanced
    // value; Default of each variant; day and night.
    void captureRoundTrip()
    {
        QVERIFY(open(Ircut, 300));
        field<QSlider>(300, "slider_brightness")->setValue(77);
        m_messages->messages.clear();
        emit field<QSlider>(300, "slider_brightness")->sliderReleased();
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        QCOMPARE(m_messages->messages, QStringList{"Success|Configuration success"});
        QVERIFY2(block(Ircut, 501).contains("Brightness=\"77\""), qPrintable(block(Ircut, 501)));
        field<QComboBox>(300, "cbbox_hflip")->setCurrentIndex(1);
        field<QComboBox>(300, "cbbox_ircutmode")
                ->setCurrentIndex(1); // "day and night": times editable
        field<QTimeEdit>(300, "timeedit_nightstart")->setTime(QTime(20, 15, 0));
        QCOMPARE(save(300), QStringList{"Success|Configuration success"});
        const QString stored = block(Ircut, 501);
        QVERIFY2(stored.contains("HFlip=\"1\"")
                         && stored.contains("IrcutNightStartTime=\"20:15:00\"")
                         && stored.contains("IrcutMode=\"1\""),
                 qPrintable(stored));
        QVERIFY(open(Ircut, 300));
        QCOMPARE(field<QSlider>(300, "slider_brightness")->value(), 77);
        QCOMPARE(field<QComboBox>(300, "cbbox_hflip")->currentIndex(), 1);
        QCOMPARE(field<QTimeEdit>(300, "timeedit_nightstart")->time(), QTime(20, 15, 0));

        // Day and night: the camera keeps the forced mode.
        m_messages->messages.clear();
        field<QPushButton>(300, "btn_nightmodel")->click();
        QTRY_COMPARE(m_messages->messages, QStringList{"Success|Configuration success"});
        QVERIFY(block(Ircut, 1046).contains("NightMode"));
        m_messages->messages.clear();
        field<QPushButton>(300, "btn_daymodel")->click();
        QTRY_COMPARE(m_messages->messages, QStringList{"Success|Configuration success"});
        QVERIFY(block(Ircut, 1046).contains("DayMode"));

        // An advanced value.
        QVERIFY(open(Full, 300));
        field<QSlider>(300, "slider_aestep")->setValue(33);
        m_messages->messages.clear();
        emit field<QSlider>(300, "slider_aestep")->sliderReleased();
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        QVERIFY2(block(Full, 501).contains("AEStep=\"33\""), qPrintable(block(Full, 501)));
        QVERIFY(open(Full, 300));
        QCOMPARE(field<QSlider>(300, "slider_aestep")->value(), 33);
    }

    void captureDefaults_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("expected"); // in the camera's 501 afterwards
        QTest::newRow("basic") << int(Basic) << "Brightness=\"128\" Contrast=\"128\"";
        QTest::newRow("ir-cut") << int(Ircut) << "IrcutNightEndTime=\"07:00:00\"";
        QTest::newRow("advanced") << int(Full) << "DaySystemGain=\"36\"";
        QTest::newRow("video format") << int(Bare) << "SaturationCb=\"128\"";
    }
    void captureDefaults()
    {
        QFETCH(int, camera);
        QFETCH(QString, expected);
        QVERIFY(open(camera, 300));
        m_messages->messages.clear();
        field<QPushButton>(300, "btn_default")->click();
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        QCOMPARE(m_messages->messages, QStringList{"Success|Configuration success"});
        QVERIFY2(block(camera, 501).contains(expected), qPrintable(block(camera, 501)));
    }

    // A Viewer log-in: every save of the three pages is refused by the
    // camera, reported, and nothing is stored.
    void viewerSavesRefused()
    {
        for (int page : {302, 300, 307}) {
            const int cmd = page == 302 ? 501 : page == 300 ? 501 : 500;
            QVERIFY(open(Viewed, page));
            const QString before = block(Viewed, cmd);
            if (page == 307) {
                auto *mask = static_cast<MD_PrivacyHide_Widget *>(dialog()->page(307));
                QTRY_VERIFY_WITH_TIMEOUT(mask->canSave(), 10000);
            }
            QCOMPARE(save(page), QStringList{"Error|Configuration failure"});
            QCOMPARE(block(Viewed, cmd), before);
        }
    }

    // Each video page profile of the default config: the capture layout,
    // its IR-cut modes and luma list, the image rows its tokens add, the
    // encode lists (CapListV2 or the first form; H265+ beside H265), the WDR
    // rows, Default then Save accepted, and whether the privacy mask page is
    // offered.
    void profileCameras_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("ircutModes"); // empty: no IR-cut group
        QTest::addColumn<QStringList>("luma");       // empty: not checked
        QTest::addColumn<QStringList>("rows"); // of corridor, preventexposure, starlight, defogmode
        QTest::addColumn<QStringList>("mainFormats");
        QTest::addColumn<QStringList>("subResolutions");
        QTest::addColumn<int>("wdr"); // 0 none, 1 mode only, 2 mode and times
        QTest::addColumn<bool>("mask");
        const QStringList all{
                "active", "day and night", "passive", "Manual mode", "Inverse passive"};
        const QStringList firstForm{"640x360", "352x288"}, secondForm{"640x360"};
        QTest::newRow("basic") << "video-basic" << false << QStringList() << QStringList()
                               << QStringList() << QStringList{"H264", "H265"} << firstForm << 0
                               << false;
        QTest::newRow("ir-cut, luma list")
                << "video-ircut-luma" << false << all << QStringList{"Disable", "10", "20", "30"}
                << QStringList{"corridor", "preventexposure"} << QStringList{"H264"} << secondForm
                << 0 << false;
        QTest::newRow("without active ir-cut, soft photoresistance")
                << "video-ircut-soft" << false
                << QStringList{"day and night",
                               "passive",
                               "Manual mode",
                               "Inverse passive",
                               "Soft photosensitive"}
                << QStringList() << QStringList() << QStringList{"H264", "H265", "H265+"}
                << firstForm << 0 << false;
        QTest::newRow("ir-cut yaotouji")
                << "video-ircut-yaotouji" << false << QStringList{"passive"} << QStringList()
                << QStringList() << QStringList{"H264"} << secondForm << 0 << true;
        QTest::newRow("advanced, super starlight, defog")
                << "video-advanced" << true << all << QStringList()
                << QStringList{"starlight", "defogmode"} << QStringList{"H264", "H265", "H265+"}
                << secondForm << 0 << true;
        QTest::newRow("wdr with times")
                << "video-wdr" << false << QStringList() << QStringList() << QStringList{"corridor"}
                << QStringList{"H264"} << secondForm << 2 << true;
        QTest::newRow("wdr without times")
                << "video-wdr-notime" << false << QStringList() << QStringList()
                << QStringList{"preventexposure"} << QStringList{"H264", "H265"} << firstForm << 1
                << false;
    }
    void profileCameras()
    {
        QFETCH(QString, profile);
        QFETCH(bool, advanced);
        QFETCH(QStringList, ircutModes);
        QFETCH(QStringList, luma);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, mainFormats);
        QFETCH(QStringList, subResolutions);
        QFETCH(int, wdr);
        QFETCH(bool, mask);
        const int camera = FirstProfile + m_profiles.indexOf(profile);
        QVERIFY2(camera >= FirstProfile, qPrintable(profile));

        QVERIFY(open(camera, 300));
        auto *capture = static_cast<MD_VideoCollect_Widget *>(dialog()->page(300));
        QCOMPARE(capture->advancedLayout(), advanced);
        auto *mode = field<QComboBox>(300, "cbbox_ircutmode");
        if (ircutModes.isEmpty()) {
            QVERIFY(!mode || !mode->isVisibleTo(capture));
        } else {
            QVERIFY(mode && mode->isVisibleTo(capture));
            // The modes offered; a camera's mode none of them is follows
            // as "Other (mode)".
            QCOMPARE(items(mode).mid(0, listedCount(mode)), ircutModes);
        }
        if (!luma.isEmpty())
            QCOMPARE(items(field<QComboBox>(300, "cbbox_ircutluma")), luma);
        QStringList present;
        for (const char *row : {"corridor", "preventexposure", "starlight", "defogmode"})
            if (capture->findChild<QComboBox *>(QStringLiteral("cbbox_") + row))
                present << row;
        QCOMPARE(present, rows);
        QTRY_VERIFY_WITH_TIMEOUT(capture->view()->framePool().drawnFrames() > 0, 10000);

        QVERIFY(showPage(302));
        auto *encode = dialog()->page(302);
        QCOMPARE(items(field<QComboBox>(302, "mainFormat")), mainFormats);
        QCOMPARE(items(field<QComboBox>(302, "subResolution")), subResolutions);
        QCOMPARE(field<QComboBox>(302, "wdrMode")->isVisibleTo(encode), wdr > 0);
        QCOMPARE(field<QWidget>(302, "wdrStart")->isVisibleTo(encode), wdr == 2);
        // The list's default entries lie within what the camera takes.
        field<QPushButton>(302, "default")->click();
        QCOMPARE(save(302), QStringList{"Successe|Configuration successe"});
        QCOMPARE(dialog()->selectPage(307), mask);
    }

    // A saved resolution changes what the camera streams: the running main
    // preview's pictures take the new size (at the stream's next key frame),
    // and so does a stream started afterwards.
    void savedResolutionReachesTheStream()
    {
        QVERIFY(open(Resizer, 302));
        auto *page = static_cast<MD_VideoCode_Widget *>(dialog()->page(302));
        field<QCheckBox>(302, "mainStreamPreview")->setChecked(true);
        QTRY_COMPARE_WITH_TIMEOUT(page->mainView()->frameSize(), QSize(1920, 1080), 10000);
        field<QComboBox>(302, "mainResolution")->setCurrentText(QStringLiteral("1280x720"));
        QCOMPARE(save(302), QStringList{"Successe|Configuration successe"});
        QTRY_COMPARE_WITH_TIMEOUT(page->mainView()->frameSize(), QSize(1280, 720), 10000);
        const quint64 drawn = page->mainView()->framePool().drawnFrames();
        QTRY_VERIFY_WITH_TIMEOUT(page->mainView()->framePool().drawnFrames() > drawn + 3, 10000);

        QVERIFY(open(Resizer, 302));
        page = static_cast<MD_VideoCode_Widget *>(dialog()->page(302));
        field<QCheckBox>(302, "mainStreamPreview")->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(page->mainView()->framePool().drawnFrames() > 0, 10000);
        QCOMPARE(page->mainView()->frameSize(), QSize(1280, 720));
    }

    // H265+ saved as H265 with its flag in 501 and 500; the page shows
    // H265+ again on reopening.
    void encodeH265PlusRoundTrip()
    {
        const int camera = FirstProfile + m_profiles.indexOf(QStringLiteral("video-advanced"));
        QVERIFY(camera >= FirstProfile);
        QVERIFY(open(camera, 302));
        field<QComboBox>(302, "mainFormat")->setCurrentText(QStringLiteral("H265+"));
        QCOMPARE(field<QComboBox>(302, "mainResolution")->currentText(),
                 QStringLiteral("1920x1080"));
        QCOMPARE(save(302), QStringList{"Successe|Configuration successe"});
        for (int cmd : {501, 500}) {
            const QString stored = block(camera, cmd);
            QVERIFY2(stored.section("Stream=\"1\"", 1)
                                     .section("/>", 0, 0)
                                     .contains("EncodeFormat=\"H265\"")
                             && stored.contains("H265plus=\"1\"")
                             && stored.contains("H265subplus=\"0\""),
                     qPrintable(stored));
        }
        QVERIFY(open(camera, 302));
        QCOMPARE(field<QComboBox>(302, "mainFormat")->currentText(), QStringLiteral("H265+"));
        QCOMPARE(field<QComboBox>(302, "subFormat")->currentText(), QStringLiteral("H264"));
    }

    // Full screen: the preview's rectangles are gone, so Save and Clear are
    // off and refuse; the camera's masks stay. Back from full screen the
    // masks are read and drawn again.
    void maskFullScreenKeepsTheMasks()
    {
        QVERIFY(control("config-set " + dev(Full)
                        + " 500 <MediaConfig><Video><Mask><MainStream Area1PosX=\"64\" Area1PosY=\"36\" "
                          "Area1Width=\"320\" Area1Height=\"180\"/></Mask></Video></MediaConfig>")
                        .startsWith("ok"));
        QVERIFY(open(Full, 307));
        auto *page = static_cast<MD_PrivacyHide_Widget *>(dialog()->page(307));
        NDX_VideoView_RmCfg *view = page->view();
        QTRY_VERIFY_WITH_TIMEOUT(page->canSave() && view->regionEditor().finishedCount() == 1,
                                 10000);
        const QString before = block(Full, 500),
                      lastSet = control("last-set " + dev(Full) + " 529");

        QMouseEvent twice(QEvent::MouseButtonDblClick,
                          QPointF(view->width() / 2, view->height() / 2),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view, &twice);
        QVERIFY(view->isFullScreen());
        QTRY_VERIFY(!field<QPushButton>(307, "save")->isEnabled()
                    && !field<QPushButton>(307, "clear")->isEnabled());
        QVERIFY(!page->canSave());
        m_messages->messages.clear();
        page->onSaveBtnClicked();
        page->onClearBtnClicked();
        QCOMPARE(m_messages->messages.size(), 2);
        QVERIFY(m_messages->messages[0].startsWith(QStringLiteral("Error|")));
        QVERIFY(m_messages->messages[1].startsWith(QStringLiteral("Error|")));
        QVERIFY(!dialog()->isWaitingForSave()); // nothing went out
        QCOMPARE(control("last-set " + dev(Full) + " 529"), lastSet);
        QCOMPARE(block(Full, 500), before);

        QCoreApplication::sendEvent(view, &twice);
        QVERIFY(!view->isFullScreen());
        QTRY_VERIFY_WITH_TIMEOUT(page->canSave() && view->regionEditor().finishedCount() == 1,
                                 10000);
        QTRY_VERIFY(field<QPushButton>(307, "save")->isEnabled());
    }

    // A bitrate above the camera's entry (640x360 allows 64-1024): the page
    // refuses it by the range the list gives, naming the field, and nothing
    // reaches the camera; a value the camera itself refuses is reported.
    void encodeRefusedOutsideTheList()
    {
        QVERIFY(open(Bare, 302));
        // The type the camera pushed after its network block reached the page.
        QTRY_COMPARE(static_cast<MD_VideoCode_Widget *>(dialog()->page(302))->ipcType(), 100);
        const QString before = block(Bare, 501);
        const QString lastSet = control("last-set " + dev(Bare) + " 523");
        field<QLineEdit>(302, "subBitRate")->setText(QStringLiteral("1500"));
        QCOMPARE(save(302),
                 QStringList{
                         "Error|Sub Stream Bitrate(64-1024)kbps: enter a whole number from 64 to "
                         "1024."});
        QVERIFY(!dialog()->isWaitingForSave()); // nothing was sent
        QCOMPARE(control("last-set " + dev(Bare) + " 523"), lastSet);
        field<QLineEdit>(302, "subBitRate")->setText(QStringLiteral("1000"));
        QVERIFY(control("fail " + dev(Bare) + " 523 on").startsWith("ok"));
        QCOMPARE(save(302), QStringList{"Error|Configuration failure"});
        QVERIFY(control("fail " + dev(Bare) + " 523 off").startsWith("ok"));
        QCOMPARE(block(Bare, 501), before);
    }
};

QTEST_MAIN(tst_VideoPagesSim)
#include "tst_VideoPagesSim.moc"
