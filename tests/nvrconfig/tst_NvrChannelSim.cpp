// The channel pages against a private simulator, through the device library
// and the client core: Stream and Preview filled for channel 3 (and
// photographed with the copy selector and the record plan form:
// nvr_<page>.png beside the test programs), a channel's encoding and OSD
// changed and shown again after reopening, copies to other channels
// checked in the recorder's own blocks, and the faults: reordered and slow
// replies, a refused write, a write the recorder cannot take whole, a
// reboot during a copy, a 64-channel recorder.
#include "NvrFakes.h"
#include "NvrSimClient.h"
#include "common/ChannelName.h"

#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSysCnfChannelSel.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfRecordPlan.h"
#include "nvrconfig/QSysCnfStreamSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

using namespace nvrtest;

namespace {

// Drives the channel configuration pages of a dialog against a simulator that holds three
// recorders with 4, 16 and 64 channels. Each test opens the dialog on a recorder channel, fills
// the Stream or Preview form, and may tick target channels in the copy selector before pressing
// Apply. It then checks what the result box reported and reads the recorder's stored blocks back
// through the simulator's control line. Fault switches set through that line (fail, mute, reorder,
// slow, garble, reboot) are cleared again after each test. kReplyTimeoutMs is the reply timeout
// given to the client, and longer waits below are built on it.
constexpr int kReplyTimeoutMs = 3000;

// Returns false without saving when a size is given and the grab differs from it, or when the grab
// has eight or fewer distinct colours. Otherwise it returns the result of saving, so "stream" is
// written as nvr_stream.png in the test program's directory.
bool saveShot(QWidget *w, const QString &name, QSize size = QSize())
{
    const QImage shot = w->grab().toImage();
    if ((size.isValid() && shot.size() != size) || distinctColours(shot) <= 8)
        return false;
    return shot.save(QCoreApplication::applicationDirPath()
                     + QStringLiteral("/nvr_%1.png").arg(name));
}

} // namespace

// Every private slot runs in declaration order. The simulator client lives for the whole run,
// while init and cleanup build a new dialog for each test.
class tst_NvrChannelSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesFilledAndPhotographed();
    void encodingAndOsdRoundTrip();
    void copiesReachExactlyTheirParts();
    void writeTakenWholeOrNotAtAll();
    void refusedApplySendsTheSameAgain();
    void reorderedAndSlowReplies();
    void damagedReplies();
    void recorderRebootsDuringACopy();
    void sixtyFourChannels();

private:
    void open(LiveDevice *recorder, int channel);
    void enterItem(int item);
    QSysCnfStreamSetting *openStream(LiveDevice *recorder, int channel);
    QSysCnfPreviewSetting *openPreview(LiveDevice *recorder, int channel);
    // The default wait is kReplyTimeoutMs + 5000, which is 8000 ms, so a reply that times out
    // inside the client still shows a result before this gives up.
    QString applyAndWait(QPushButton *apply, int timeoutMs = kReplyTimeoutMs + 5000);
    // Sends one text command to the simulator's control interface and returns its reply text. The
    // tests expect "ok" when a switch is accepted.
    std::string control(const std::string &line) { return m_client->sim().control(line); }
    // Channel c's (0-based) block of a number as the recorder holds it now.
    QString blockOf(const char *serial, int cmd, int c)
    {
        // Fetches the recorder's whole stored configuration for that number as text.
        const QString all = QString::fromStdString(
                control("config " + std::string(serial) + " " + std::to_string(cmd)));
        // Only CMD_NVR_ENCODE_CONFIG is searched under the Encode tag; every other number is
        // searched under Overlay.
        const QString tag = cmd == CMD_NVR_ENCODE_CONFIG ? "Encode" : "Overlay";
        // Blocks are 0-based while the form shows channels from 1, so on-screen channel 3 is found
        // with c = 2, as in <Encode ChannelId="2".
        const int from = all.indexOf(QStringLiteral("<%1 ChannelId=\"%2\"").arg(tag).arg(c));
        const int to = all.indexOf(QStringLiteral("</%1>").arg(tag), from);
        // The slice runs from the opening tag up to, but not including, the closing tag. It is
        // empty when either tag is missing, so comparing two empty results would pass.
        return from < 0 || to < 0 ? QString() : all.mid(from, to - from);
    }
    // Ticks channel boxes and waits until their blocks are read; OK.
    void tickAndConfirm(QSysCnfChannelSel *sel,
                        const QList<int> &boxes,
                        const std::function<bool()> &loaded);

    // Set once in initTestCase and kept for all tests; its router is pointed at the current
    // dialog.
    std::unique_ptr<NvrSimClient> m_client;
    // Rebuilt by init and destroyed by cleanup, so each test starts from freshly loaded pages.
    std::unique_ptr<CNVRConfig> m_dialog;
    // Recorder entries returned by addRecorder for the 4-, 16- and 64-channel simulated recorders.
    LiveDevice *m_nvr4 = nullptr;
    LiveDevice *m_nvr16 = nullptr;
    LiveDevice *m_nvr64 = nullptr;
};

void tst_NvrChannelSim::initTestCase()
{
    // The recorders are described in this order, and the indexes passed to addRecorder below must
    // match it.
    m_client = std::make_unique<NvrSimClient>(
            std::vector<std::string>{simtest::recorderJson("NVR-CH4", 4),
                                     simtest::recorderJson("NVR-CH16", 16),
                                     simtest::recorderJson("NVR-CH64", 64)},
            std::string(),
            kReplyTimeoutMs);
    QVERIFY(m_client->ready());
    m_nvr4 = m_client->addRecorder(0, "NVR-CH4");
    m_nvr16 = m_client->addRecorder(1, "NVR-CH16");
    m_nvr64 = m_client->addRecorder(2, "NVR-CH64");
    // One null pointer makes every later test unusable, so this fails the whole run early.
    QVERIFY(m_nvr4 && m_nvr16 && m_nvr64);
    QCOMPARE(m_nvr64->channelCount, 64);
    // Every channel on line, as the main window sets it from the recorder's
    // channel states.
    for (LiveDevice *recorder : {m_nvr4, m_nvr16, m_nvr64}) {
        // Channel devices are numbered from 1 to channelCount and looked up by a key built from
        // the recorder address.
        for (int n = 1; n <= recorder->channelCount; ++n) {
            LiveDevice *channel
                    = g_clientCore->deviceManager()->findDevice(channelKey(recorder->address, n));
            QVERIFY(channel);
            channel->state = DeviceState::Online;
        }
    }
}

void tst_NvrChannelSim::cleanupTestCase()
{
    // The dialog goes before the client that delivers replies to it.
    m_dialog.reset();
    m_client.reset();
}

void tst_NvrChannelSim::init()
{
    // A fresh dialog each test means no form values, copy flags or selector ticks carry over from
    // the previous test.
    m_dialog = std::make_unique<CNVRConfig>();
    m_dialog->layoutPages();
    m_dialog->hide();
    // Replies from the simulator are routed to this dialog. cleanup clears the pointer before the
    // dialog is destroyed, so no reply is routed to it afterwards.
    m_client->router().dialog = m_dialog.get();
}

void tst_NvrChannelSim::cleanup()
{
    m_client->router().dialog = nullptr;
    m_dialog.reset();
    // Turns off every fail, mute, reorder and slow switch on all three recorders, so one failing
    // test cannot leave faults behind for the next. Garble switches are cleared inside
    // damagedReplies itself.
    for (const char *serial : {"NVR-CH4", "NVR-CH16", "NVR-CH64"}) {
        for (int cmd : {2550, 2555, 2560, 2561, 2565}) {
            control("fail " + std::string(serial) + " " + std::to_string(cmd) + " off");
            control("mute " + std::string(serial) + " " + std::to_string(cmd) + " off");
        }
        control("reorder " + std::string(serial) + " off");
        control("slow " + std::string(serial) + " 0");
    }
}

void tst_NvrChannelSim::open(LiveDevice *recorder, int channel)
{
    // Hiding first makes the exposure wait below refer to this opening and not to a window that is
    // still shown.
    m_dialog->hide();
    openFor(*m_dialog, recorder, channel);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void tst_NvrChannelSim::enterItem(int item)
{
    // Item 5 in group 4 is the Stream page and item 6 is Preview, as openStream and openPreview
    // use them.
    hoverItem(*m_dialog, 4, item);
}

QSysCnfStreamSetting *tst_NvrChannelSim::openStream(LiveDevice *recorder, int channel)
{
    open(recorder, channel);
    enterItem(5);
    auto *page = m_dialog->page<QSysCnfStreamSetting>();
    // Returns nullptr when the form is not loaded within 10 s, and callers QVERIFY the pointer.
    if (!QTest::qWaitFor([page] { return page->formLoaded(); }, 10000))
        return nullptr;
    return page;
}

QSysCnfPreviewSetting *tst_NvrChannelSim::openPreview(LiveDevice *recorder, int channel)
{
    open(recorder, channel);
    enterItem(6);
    auto *page = m_dialog->page<QSysCnfPreviewSetting>();
    if (!QTest::qWaitFor([page] { return page->formLoaded(); }, 10000))
        return nullptr;
    return page;
}

QString tst_NvrChannelSim::applyAndWait(QPushButton *apply, int timeoutMs)
{
    // The spy is attached before the click so that a result shown at once, while the click is
    // still being handled, is still counted.
    QSignalSpy shown(m_dialog->resultBox(), &NvrResultBox::resultShown);
    QTest::mouseClick(apply, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return shown.count() > 0; }, timeoutMs))
        return QString("<nothing shown>");
    return boxText(*m_dialog);
}

void tst_NvrChannelSim::tickAndConfirm(QSysCnfChannelSel *sel,
                                       const QList<int> &boxes,
                                       const std::function<bool()> &loaded)
{
    for (int b : boxes)
        QTest::mouseClick(sel->channelBox(b), Qt::LeftButton, {}, QPoint(4, 8));
    // OK is pressed only after the ticked channels' records are loaded, and the selector must then
    // be closed.
    QVERIFY(QTest::qWaitFor(loaded, 10000));
    QTest::mouseClick(sel->okButton(), Qt::LeftButton);
    QVERIFY(!sel->isVisible());
}

void tst_NvrChannelSim::pagesFilledAndPhotographed()
{
    // The expected values below are what the simulator holds for channel 3 of the 16-channel
    // recorder.
    QSysCnfStreamSetting *stream = openStream(m_nvr16, 3);
    QVERIFY(stream);
    const auto &s = stream->form();
    QCOMPARE(s.m_cbxIPChannel->currentText(), QString("3"));
    QCOMPARE(s.m_cbxMainResolution->currentText(), QString("1920x1080"));
    QCOMPARE(s.m_cbxSubResolution->currentText(), QString("704x576"));
    QCOMPARE(s.m_lineEditMainBitRate->text(), QString("4096"));
    QCOMPARE(s.m_cbxMainFrameRate->currentText(), QString("25"));
    QCOMPARE(s.m_labelMainBitRateInfo->text(), QString("[1024~8192]"));
    QVERIFY(s.m_btnSave->isEnabled());
    // The dialog grab must be exactly 950×600 and not nearly blank.
    QVERIFY(saveShot(m_dialog.get(), "stream", QSize(950, 600)));

    // The copy selector with boxes ticked.
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    QSysCnfChannelSel *sel = stream->channelSelector();
    QVERIFY(QTest::qWaitForWindowExposed(sel));
    for (int b : {0, 4, 7, 15})
        QTest::mouseClick(sel->channelBox(b), Qt::LeftButton, {}, QPoint(4, 8));
    QVERIFY(saveShot(sel, "channel_selector", QSize(610, 182)));
    // Closed instead of confirmed, so no channel is marked for copying.
    QTest::mouseClick(sel->closeButton(), Qt::LeftButton);

    QSysCnfPreviewSetting *preview = openPreview(m_nvr16, 3);
    QVERIFY(preview);
    const auto &p = preview->form();
    QCOMPARE(p.m_cbxIPChannel->currentText(), QString("3"));
    QCOMPARE(p.m_lineEditChannelName->text(), QString("CH3"));
    QCOMPARE(p.m_cbxTimeFormat->currentData().toString(), QString("yy-mm-dd hh:mm:ss"));
    QCOMPARE(p.m_cbxTitlePosition->currentIndex(), 3);
    QVERIFY(saveShot(m_dialog.get(), "preview", QSize(950, 600)));

    // Category 9 brings up the record plan page, which is only photographed and not filled.
    m_dialog->selectCategory(9);
    QVERIFY(m_dialog->page<QSysCnfRecordPlan>()->isVisible());
    QVERIFY(saveShot(m_dialog.get(), "record_plan", QSize(950, 600)));
}

void tst_NvrChannelSim::encodingAndOsdRoundTrip()
{
    QSysCnfStreamSetting *stream = openStream(m_nvr16, 2);
    QVERIFY(stream);
    const auto &s = stream->form();
    // Channel 2 has an H.265 main entry.
    s.m_cbxMainEncodeFormat->setCurrentText("H.265");
    s.m_cbxMainResolution->setCurrentText("2560x1440");
    QCOMPARE(s.m_labelMainBitRateInfo->text(), QString("[1024~6144]"));
    s.m_lineEditMainBitRate->setText("3000");
    s.m_lineEditMainInitquant->setText("75");
    s.m_cbxMainFrameRate->setCurrentText("15");
    s.m_cbxSubBitrateControl->setCurrentText("CVBR");
    s.m_cbxLockedConfig->setCurrentIndex(1);
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Success"));

    QSysCnfPreviewSetting *preview = openPreview(m_nvr16, 2);
    QVERIFY(preview);
    const auto &p = preview->form();
    QCOMPARE(p.m_lineEditChannelName->text(), QString::fromUtf8("通道2"));
    // The new name mixes non-ASCII text with a quote, an ampersand and angle brackets, so the
    // round trip checks that these survive being written and read back.
    p.m_lineEditChannelName->setText(QString::fromUtf8("前门 \"&<1>"));
    p.m_cbxTimePosition->setCurrentIndex(1);
    p.m_cbxTitlePosition->setCurrentIndex(2);
    p.m_cbxTimeFormat->setCurrentIndex(6);
    p.m_cbxOverlyingInfo->setCurrentIndex(3);
    QCOMPARE(applyAndWait(p.m_btnSave), QString("Config Success"));

    // s and p still refer to the forms from the first opening, so these checks rely on the same
    // page widgets being refilled on reopen.
    stream = openStream(m_nvr16, 2);
    QVERIFY(stream);
    QCOMPARE(s.m_cbxMainEncodeFormat->currentText(), QString("H.265"));
    QCOMPARE(s.m_cbxMainResolution->currentText(), QString("2560x1440"));
    QCOMPARE(s.m_lineEditMainBitRate->text(), QString("3000"));
    QCOMPARE(s.m_lineEditMainInitquant->text(), QString("75"));
    QCOMPARE(s.m_cbxMainFrameRate->currentText(), QString("15"));
    QCOMPARE(s.m_cbxSubBitrateControl->currentText(), QString("CVBR"));
    QCOMPARE(s.m_cbxLockedConfig->currentIndex(), 1);

    preview = openPreview(m_nvr16, 2);
    QVERIFY(preview);
    QCOMPARE(p.m_lineEditChannelName->text(), QString::fromUtf8("前门 \"&<1>"));
    QCOMPARE(p.m_cbxTimePosition->currentIndex(), 1);
    QCOMPARE(p.m_cbxTitlePosition->currentIndex(), 2);
    // Time format index 6 is checked through its data string after reloading.
    QCOMPARE(p.m_cbxTimeFormat->currentData().toString(), QString("hh:mm:ss mm/dd/yyyy"));
    QCOMPARE(p.m_cbxOverlyingInfo->currentIndex(), 3);
}

void tst_NvrChannelSim::copiesReachExactlyTheirParts()
{
    // Stream copy from channel 3 to 1 and 2 (their lists hold channel 3's
    // encoding); lock copy to 4.
    const QString before4 = blockOf("NVR-CH4", 2560, 3);
    QSysCnfStreamSetting *stream = openStream(m_nvr4, 3);
    QVERIFY(stream);
    const auto &s = stream->form();
    s.m_lineEditMainBitRate->setText("5000");
    s.m_lineEditMainInitquant->setText("80");
    s.m_cbxLockedConfig->setCurrentIndex(1);
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    // Boxes 0 and 1 are channels 1 and 2; waiting on their loaded records means OK marks both for
    // the copy.
    tickAndConfirm(stream->channelSelector(), {0, 1}, [&] {
        return records[0].loaded && records[1].loaded;
    });
    QTest::mouseClick(s.m_btnLockChannelAllCopy, Qt::LeftButton);
    tickAndConfirm(stream->channelSelector(), {3}, [&] { return records[3].loaded; });
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Success"));
    for (int c : {0, 1}) {
        const QString b = blockOf("NVR-CH4", 2560, c);
        QVERIFY2(b.contains("LockPara=\"0\"") && b.contains("Initquant=\"80\" BitRate=\"5000\""),
                 qPrintable(b));
    }
    // Channel 4 must differ from its old block only in the lock flag, so its encoding values are
    // left untouched by the lock copy.
    QString expected4 = before4;
    expected4.replace("LockPara=\"0\"", "LockPara=\"1\"");
    QCOMPARE(blockOf("NVR-CH4", 2560, 3), expected4);
    QVERIFY(blockOf("NVR-CH4", 2560, 2).contains("LockPara=\"1\""));

    // Title copy to 2, preview copy to 3.
    const QString osd1 = blockOf("NVR-CH4", 2550, 1);
    const QString osd2 = blockOf("NVR-CH4", 2550, 2);
    QSysCnfPreviewSetting *preview = openPreview(m_nvr4, 1);
    QVERIFY(preview);
    const auto &p = preview->form();
    p.m_lineEditChannelName->setText(QString::fromUtf8("大门"));
    p.m_cbxTimeFormat->setCurrentIndex(5);
    p.m_cbxTimePosition->setCurrentIndex(3);
    p.m_cbxTitlePosition->setCurrentIndex(0);
    const std::vector<OsdChannelRecord> &osd = preview->channelRecords();
    QTest::mouseClick(p.m_btnChannelNameCopy, Qt::LeftButton);
    tickAndConfirm(preview->channelSelector(), {1}, [&] { return osd[1].loaded; });
    QTest::mouseClick(p.m_btnChannelAllCopy, Qt::LeftButton);
    tickAndConfirm(preview->channelSelector(), {2}, [&] { return osd[2].loaded; });
    QCOMPARE(applyAndWait(p.m_btnSave), QString("Config Success"));
    // The title value the recorder is expected to store for the new name.
    const QString title = "OsdTitle=\"b4f3c3c5\"";
    QString expected1 = osd1;
    // Channel 2 received only the title copy, so its old block with just the title replaced must
    // match exactly.
    expected1.replace(QRegularExpression("OsdTitle=\"[0-9a-f]*\""), title);
    QCOMPARE(blockOf("NVR-CH4", 2550, 1), expected1);
    const QString b2 = blockOf("NVR-CH4", 2550, 2);
    // Channel 3 received the preview copy with the time position and format, and its title must be
    // the one checked here; the old block is printed on failure.
    QVERIFY2(b2.contains("PosX=\"1\" PosY=\"1\" Format=\"hh:mm:ss dd-mm-yyyy\"")
                     && b2.contains("OsdTitle=\"434833\""),
             qPrintable(b2 + " was " + osd2));
}

void tst_NvrChannelSim::writeTakenWholeOrNotAtAll()
{
    // Channel 2's H.265 encoding copied to channel 3, which has no such
    // entry: the recorder refuses the write, and channel 2 keeps its own.
    QSysCnfStreamSetting *stream = openStream(m_nvr4, 2);
    QVERIFY(stream);
    // Blocks 1 and 2 are channels 2 and 3, both of which must come through the refused write
    // unchanged.
    const QString before2 = blockOf("NVR-CH4", 2560, 1);
    const QString before3 = blockOf("NVR-CH4", 2560, 2);
    const auto &s = stream->form();
    s.m_cbxMainEncodeFormat->setCurrentText("H.265");
    s.m_cbxMainResolution->setCurrentText("2560x1440");
    s.m_lineEditMainBitRate->setText("2000");
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    tickAndConfirm(stream->channelSelector(), {2}, [&] { return records[2].loaded; });
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Fail"));
    QCOMPARE(blockOf("NVR-CH4", 2560, 1), before2);
    QCOMPARE(blockOf("NVR-CH4", 2560, 2), before3);
    // A failed Apply leaves the copy flag set on record 2, the third channel, so pressing Apply
    // again would send the copy once more.
    QCOMPARE(records[2].copyStream, 1); // kept for another try
}

void tst_NvrChannelSim::refusedApplySendsTheSameAgain()
{
    QSysCnfStreamSetting *stream = openStream(m_nvr4, 1);
    QVERIFY(stream);
    const auto &s = stream->form();
    s.m_lineEditSubBitRate->setText("300");
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    tickAndConfirm(stream->channelSelector(), {3}, [&] { return records[3].loaded; });
    // With the fail switch on number 2565 the recorder refuses the write, so neither the form's
    // channel nor the copy target may change.
    QCOMPARE(control("fail NVR-CH4 2565 on"), std::string("ok"));
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Fail"));
    QVERIFY(!blockOf("NVR-CH4", 2560, 3).contains("BitRate=\"300\""));
    QCOMPARE(control("fail NVR-CH4 2565 off"), std::string("ok"));
    // The second Apply carries the same pending copy and now reaches both channel 4 (block 3) and
    // the form's own channel 1 (block 0).
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Success"));
    QVERIFY(blockOf("NVR-CH4", 2560, 3).contains("BitRate=\"300\""));
    QVERIFY(blockOf("NVR-CH4", 2560, 0).contains("BitRate=\"300\""));
}

void tst_NvrChannelSim::reorderedAndSlowReplies()
{
    QSysCnfStreamSetting *stream = openStream(m_nvr16, 1);
    QVERIFY(stream);
    const auto &s = stream->form();
    // Two channel choices answered in swapped order: the form ends on the
    // channel chosen last, with its own values.
    QCOMPARE(control("reorder NVR-CH16 on"), std::string("ok"));
    // Combo index i is channel i + 1, so this picks channel 3 and then channel 2.
    s.m_cbxIPChannel->setCurrentIndex(2); // no H.265 main entry
    s.m_cbxIPChannel->setCurrentIndex(1); // H.265 main entry
    // Gives both swapped answers time to arrive before the switch is turned off.
    QTest::qWait(500);
    // The encode request that follows is held for a partner: one more
    // request (a record-only answer) lets it out.
    QCOMPARE(control("reorder NVR-CH16 off"), std::string("ok"));
    stream->requestEncodeConfig(9);
    QVERIFY(QTest::qWaitFor([stream] { return stream->formLoaded(); }, 10000));
    QTest::qWait(300);
    QCOMPARE(s.m_cbxIPChannel->currentIndex(), 1);
    // Two encode format entries show that the list of channel 2, the one with an H.265 main entry,
    // is loaded.
    QCOMPARE(s.m_cbxMainEncodeFormat->count(), 2);

    // Slow replies, many outstanding: OK marks only what has been read.
    QCOMPARE(control("slow NVR-CH16 150"), std::string("ok"));
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    QSysCnfChannelSel *sel = stream->channelSelector();
    for (int b : {2, 3, 4, 5})
        QTest::mouseClick(sel->channelBox(b), Qt::LeftButton, {}, QPoint(4, 8));
    // OK is pressed before any record is read, so none of the ticked channels may be marked for
    // copying.
    QTest::mouseClick(sel->okButton(), Qt::LeftButton); // before any answer
    // Waiting for the last record shows that the late answers were still read and stored.
    QVERIFY(QTest::qWaitFor([&] { return records[5].loaded; }, 10000));
    for (int c : {2, 3, 4, 5})
        QCOMPARE(records[c].copyStream, 0);
    QCOMPARE(s.m_cbxIPChannel->currentIndex(), 1); // the form stayed on its channel
}

void tst_NvrChannelSim::damagedReplies()
{
    // Cut or malformed answers: once the answer has come and the page has
    // said it could not be read (no answer would say something else), the
    // page is empty with Apply off; a later good answer fills it.
    const auto answerUnreadable = [this] {
        // The dialog's reply notice must become visible with exactly this text within 8000 ms.
        QLabel *notice = m_dialog->replyNotice();
        return QTest::qWaitFor(
                [notice] {
                    return notice->isVisible()
                           && notice->text()
                                      == QLatin1String(
                                              "Failed to get the configuration from the device.");
                },
                kReplyTimeoutMs + 5000);
    };
    // Each kind of damage is applied to all three numbers at once, and the pages are reopened on
    // channel 4 for each kind.
    for (const char *kind : {"truncated", "non-xml", "wrong-root", "empty"}) {
        for (int cmd : {2561, 2560, 2550})
            control("garble NVR-CH16 " + std::to_string(cmd) + " " + kind);
        open(m_nvr16, 4);
        enterItem(5);
        auto *stream = m_dialog->page<QSysCnfStreamSetting>();
        QVERIFY2(answerUnreadable(), kind);
        QVERIFY2(!stream->formLoaded() && !stream->form().m_btnSave->isEnabled(), kind);
        enterItem(6);
        auto *preview = m_dialog->page<QSysCnfPreviewSetting>();
        QVERIFY2(answerUnreadable(), kind);
        QVERIFY2(!preview->formLoaded() && !preview->form().m_btnSave->isEnabled(), kind);
        // A page that could not be read must not keep the channel name from an earlier load.
        QVERIFY(preview->form().m_lineEditChannelName->text().isEmpty());
    }
    // With the damage turned off, both pages must load normally again.
    for (int cmd : {2561, 2560, 2550})
        control("garble NVR-CH16 " + std::to_string(cmd) + " off");
    QVERIFY(openStream(m_nvr16, 4));
    QVERIFY(openPreview(m_nvr16, 4));
}

void tst_NvrChannelSim::recorderRebootsDuringACopy()
{
    const QString before = blockOf("NVR-CH4", 2560, 2);
    QSysCnfStreamSetting *stream = openStream(m_nvr4, 1);
    QVERIFY(stream);
    const auto &s = stream->form();
    s.m_lineEditMainBitRate->setText("7000");
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    tickAndConfirm(stream->channelSelector(), {2}, [&] { return records[2].loaded; });
    // The reboot is started before Apply, and the short wait lets it take effect so the write
    // fails.
    QCOMPARE(control("reboot NVR-CH4"), std::string("ok"));
    QTest::qWait(100);
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Fail"));
    // The copy stays marked for channel 3 after the failed Apply.
    QCOMPARE(records[2].copyStream, 1);
    // Back again: nothing of the copy was stored halfway.
    QVERIFY(QTest::qWaitFor(
            [&] { return control("state NVR-CH4").find("online=1") != std::string::npos; }, 20000));
    QCOMPARE(blockOf("NVR-CH4", 2560, 2), before);
    QVERIFY(!blockOf("NVR-CH4", 2560, 0).contains("BitRate=\"7000\""));
}

void tst_NvrChannelSim::sixtyFourChannels()
{
    // Channel 63's encoding is one every channel can take.
    QSysCnfStreamSetting *stream = openStream(m_nvr64, 63);
    QVERIFY(stream);
    const auto &s = stream->form();
    // The channel list holds all 64 channels.
    QCOMPARE(s.m_cbxIPChannel->count(), 64);
    s.m_lineEditSubInitquant->setText("99");
    const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
    QTest::mouseClick(s.m_btnChannelAllCopy, Qt::LeftButton);
    QSysCnfChannelSel *sel = stream->channelSelector();
    QVERIFY(QTest::qWaitForWindowExposed(sel));
    // The last box, index 63, must be visible in the selector.
    QVERIFY(sel->channelBox(63)->isVisible());
    // The all box ticks every channel, and OK waits until every one of the 64 records is loaded.
    QTest::mouseClick(sel->allBox(), Qt::LeftButton, {}, QPoint(4, 8));
    QVERIFY(QTest::qWaitFor(
            [&] {
                for (const EncodeChannelRecord &r : records) {
                    if (!r.loaded)
                        return false;
                }
                return true;
            },
            10000));
    QTest::mouseClick(sel->okButton(), Qt::LeftButton);
    QCOMPARE(applyAndWait(s.m_btnSave), QString("Config Success"));
    // The first, a middle and the last two blocks are sampled, and the block is printed if the
    // check fails.
    for (int c : {0, 31, 62, 63})
        QVERIFY2(blockOf("NVR-CH64", 2560, c).contains("Initquant=\"99\""),
                 qPrintable(blockOf("NVR-CH64", 2560, c)));
}

// Creates the application and runs the private slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_NvrChannelSim)
#include "tst_NvrChannelSim.moc"
