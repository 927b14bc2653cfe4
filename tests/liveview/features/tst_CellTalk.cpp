// Talk and sound of the cells: the devices' talk answers (status 6..9,
// platform replies 8199 / 8200), the one-cell rule for talk and sound, and
// the talk start and stop calls.
#include "FeatureFixture.h"

#include "device/CallbackRecords.h"
#include "liveview/TalkReply.h"
#include "liveview/VideoRecordStatus.h"
#include "widgets/QNvrWebMessageBox.h"

#include "media/AudioInput.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

using StatusPtr = std::unique_ptr<DeviceStatusRecord>;
using PlatformPtr = std::unique_ptr<PlatformMessageRecord>;

// Wraps makeDeviceStatusRecord into an owned record for a talk answer carrying the given login
// handle and status code. The text defaults to empty, and the last two arguments are always -1 and
// nullptr.
StatusPtr status(int handle, int code, const char *text = "")
{
    return makeDeviceStatusRecord(handle, code, text, -1, nullptr);
}

// Builds a platform talk reply in a 104-byte layout. The cloud id sits at offset 0, the 4-byte
// result at 32 and the audio type name at 60. Sample rate, bits and channels follow at 92, 96 and
// 100. Only the first length bytes are handed to the record, so a length of 103 gives a record one
// byte short of the layout.
PlatformPtr
talkReply(int code, const char *id, int result, const char *type = "AAC", int length = 104)
{
    // The buffer is zero-filled, so the id and type name end at the padding even though no
    // terminator is copied.
    char bytes[104] = {};
    std::memcpy(bytes, id, std::strlen(id));
    std::memcpy(bytes + 32, &result, 4);
    std::memcpy(bytes + 60, type, std::strlen(type));
    // Every reply carries 8000 Hz, 16 bits, mono. No test varies these values.
    const int rate = 8000, bits = 16, channels = 1;
    std::memcpy(bytes + 92, &rate, 4);
    std::memcpy(bytes + 96, &bits, 4);
    std::memcpy(bytes + 100, &channels, 4);
    return makePlatformMessageRecord(code, bytes, length);
}

// Gives the grid message box's text only while the box is visible. An empty result therefore means
// no message is showing now, and a box the test has hidden also reads as empty.
QString gridMessage(MainviewVideoWidget *grid)
{
    auto *box = grid->findChild<QMessageBox *>();
    return box && box->isVisible() ? box->text() : QString();
}

} // namespace

class tst_CellTalk : public QObject
{
    Q_OBJECT
private slots:
    // A computer with a microphone unless a test says otherwise; nothing
    // told yet about missing audio.
    void init()
    {
        // The probe answers whether a microphone is present. Tests that need "no microphone"
        // replace it.
        AudioInput::setInputProbe([] { return true; });
        // Clears the told-once state, so each test starts as if the operator had never been told
        // about missing audio. missingAudioToldOnceAndOff depends on this to see the first
        // message.
        VideoForm::forgetAudioMissingTold();
    }
    // An empty probe leaves nothing from this test in place for the next one.
    void cleanup() { AudioInput::setInputProbe({}); }
    void audioFormatText_data();
    void audioFormatText();
    void platformReplyNeedsWholeRecord_data();
    void platformReplyNeedsWholeRecord();
    void statusOpenedMarksFirstMatchingCell();
    void statusFailuresAndClose();
    void answerOutsideLayoutDropped();
    void recorderAnswerNeedsTalkChannel();
    void platformReplies();
    void soundOnlyInOneCell();
    void talkOnlyInOneCell();
    void talkOpenFailures();
    void platformTalkRetriesOnceAfterBusy();
    void missingAudioToldOnceAndOff_data();
    void missingAudioToldOnceAndOff();
    void talkAnsweredWithoutMicrophoneTold();
};

// Rows accept either '=' or ':' between key and value, and every pair must end with a comma. A
// missing final comma, a missing key or empty text all give -2.
void tst_CellTalk::audioFormatText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("full") << QByteArray("audiotype=0,samplerate=8000,bits=16,channels=1,") << 0
                          << QList<int>{0, 8000, 16, 1};
    QTest::newRow("other separator")
            << QByteArray("audiotype:1,samplerate:16000,bits:16,channels:2,") << 0
            << QList<int>{1, 16000, 16, 2};
    QTest::newRow("last comma missing")
            << QByteArray("audiotype=0,samplerate=8000,bits=16,channels=1") << -2 << QList<int>{};
    QTest::newRow("key missing") << QByteArray("audiotype=0,bits=16,channels=1,") << -2
                                 << QList<int>{};
    QTest::newRow("empty") << QByteArray("") << -2 << QList<int>{};
}

void tst_CellTalk::audioFormatText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QList<int>, values);
    TalkAudioFormat format;
    // The parser returns 0 on success. The format fields are compared only then, because they are
    // not checked after a failed parse.
    QCOMPARE(parseTalkAudioFormat(text.constData(), &format), result);
    if (result == 0)
        QCOMPARE((QList<int>{format.audioType, format.sampleRate, format.bits, format.channels}),
                 values);
}

// A reply is read only for codes 8199 and 8200 whose record is at least 104 bytes. Longer records
// are accepted, while 103 or 32 bytes, and any other code even at full length, are refused.
void tst_CellTalk::platformReplyNeedsWholeRecord_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("read");
    QTest::newRow("8199 whole") << 8199 << 104 << true;
    QTest::newRow("8200 longer") << 8200 << 200 << true;
    QTest::newRow("8199 short") << 8199 << 103 << false;
    QTest::newRow("8200 id only") << 8200 << 32 << false;
    QTest::newRow("other code") << 8196 << 104 << false;
}

void tst_CellTalk::platformReplyNeedsWholeRecord()
{
    QFETCH(int, code);
    QFETCH(int, length);
    QFETCH(bool, read);
    // The record is zero-filled, so "ID1" and "AAC" come out terminated.
    QByteArray bytes(length, '\0');
    std::memcpy(bytes.data(), "ID1", 3);
    // The type name is written only when the record reaches the full layout. Short records carry
    // the id alone.
    if (length >= 104)
        std::memcpy(bytes.data() + 60, "AAC", 3);
    PlatformPtr record = makePlatformMessageRecord(code, bytes.constData(), length);
    PlatformTalkReply reply;
    QCOMPARE(readPlatformTalkReply(record.get(), &reply), read);
    if (read) {
        QCOMPARE(reply.cloudId, QByteArray("ID1"));
        QCOMPARE(reply.audioTypeName, QByteArray("AAC"));
    }
    // A null record is refused rather than read.
    QVERIFY(!readPlatformTalkReply(nullptr, &reply));
}

void tst_CellTalk::statusOpenedMarksFirstMatchingCell()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.2.0.1");
    camera->loginHandle = 11;
    camera->audioAvailable = true;
    f.build();
    // Two cells show the same camera channel, so the device's answer matches both by login handle.
    f.cell(2)->bindDevice(camera, 1);
    f.cell(5)->bindDevice(camera, 1);
    // Status 6 with a complete format text turns talk on in the lower-numbered matching cell only.
    // It also opens the grid's talk, sets sound on the bound stream 1 and checks the cell's talk
    // action.
    f.grid()->onTalkStatus(camera,
                           status(11, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(f.cell(2)->isTalkOn());
    QVERIFY(!f.cell(5)->isTalkOn());
    QVERIFY(f.grid()->isTalkOpen());
    QVERIFY(camera->streams[1].sound);
    QVERIFY(f.cell(2)->talkOpenAction()->isChecked());

    // Another handle matches no cell.
    LiveDevice other;
    other.loginHandle = 12;
    // Handle 12 belongs to no bound cell, so its close answer leaves cell 2 talking.
    f.grid()->onTalkStatus(&other, status(12, 8).get());
    QVERIFY(f.cell(2)->isTalkOn());

    // Status 8 from the matching handle ends talk. The grid is no longer open, and the cell's talk
    // channel goes back to -1.
    f.grid()->onTalkStatus(camera, status(11, 8).get());
    QVERIFY(!f.cell(2)->isTalkOn());
    QVERIFY(!f.grid()->isTalkOpen());
    QCOMPARE(f.cell(2)->talkChannel(), -1);
}

void tst_CellTalk::statusFailuresAndClose()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.2.0.1");
    camera->loginHandle = 11;
    f.build();
    f.cell(0)->bindDevice(camera, 0);
    // The cell is marked as talking directly, without a device answer, so the failures below have
    // something to end.
    f.cell(0)->setTalkState(true);

    // Without audio the failures are not reported and change nothing.
    f.grid()->onTalkStatus(camera, status(11, 7).get());
    QVERIFY(f.cell(0)->isTalkOn());
    QVERIFY(gridMessage(f.grid()).isEmpty());

    camera->audioAvailable = true;
    // Status 9 reports a failed close only while the grid's talk flag is set. With the flag off,
    // nothing is shown.
    f.grid()->onTalkStatus(camera, status(11, 9).get()); // talk flag 0
    QVERIFY(gridMessage(f.grid()).isEmpty());
    f.grid()->setTalkOpen(true);
    f.grid()->onTalkStatus(camera, status(11, 9).get());
    QCOMPARE(gridMessage(f.grid()), QStringLiteral("Close the talkback failed!"));
    QVERIFY(f.cell(0)->isTalkOn());

    // Once audio is available, status 7 ends the cell's talk and reports the failed open.
    f.grid()->onTalkStatus(camera, status(11, 7).get());
    QVERIFY(!f.cell(0)->isTalkOn());
    QCOMPARE(gridMessage(f.grid()), QStringLiteral("Failed to open the talkback!"));

    // A status-6 text without a key: the cell shows talk, no capture.
    f.grid()->onTalkStatus(camera, status(11, 6, "audiotype=0,").get());
    QVERIFY(f.cell(0)->isTalkOn());
    QVERIFY(!f.grid()->talkCapture()->isCapturing());
}

void tst_CellTalk::answerOutsideLayoutDropped()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.2.0.1");
    camera->loginHandle = 11;
    f.build();
    // Four screens show only the first cells, so cell 6 lies outside the layout. The matching
    // answer is dropped even though the handle fits.
    f.grid()->setScreenNum(4);
    f.cell(6)->bindDevice(camera, 1);
    f.grid()->onTalkStatus(camera,
                           status(11, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(!f.cell(6)->isTalkOn());
    QVERIFY(!f.grid()->isTalkOpen());
}

void tst_CellTalk::recorderAnswerNeedsTalkChannel()
{
    PageFixture f;
    // The recorder has four channels, and its channel records share the recorder's login handle
    // 20.
    LiveDevice *recorder = f.reg.addDevice(
            "10.2.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 4);
    recorder->loginHandle = 20;
    LiveDevice *ch2 = f.reg.channel("10.2.0.9", 2);
    LiveDevice *ch3 = f.reg.channel("10.2.0.9", 3);
    ch2->loginHandle = ch3->loginHandle = 20;
    f.build();
    f.cell(0)->bindDevice(ch2, 1);
    f.cell(1)->bindDevice(ch3, 1);

    // Talk opened on channel 3 only.
    QCOMPARE(f.cell(1)->talkOpen(), 0);
    QVERIFY(recorder->audioAvailable);
    QCOMPARE(LibraryLog::calls(), QStringList{QStringLiteral("startSpeak 20")});
    QVERIFY(!f.cell(1)->isTalkOn()); // until the device confirms
    // Both cells match handle 20, yet only cell 1 turns on because it holds the talk channel. This
    // differs from the first-matching-cell rule seen in statusOpenedMarksFirstMatchingCell.
    f.grid()->onTalkStatus(recorder,
                           status(20, 6, "audiotype=1,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(!f.cell(0)->isTalkOn());
    QVERIFY(f.cell(1)->isTalkOn());
}

void tst_CellTalk::platformReplies()
{
    PageFixture f(LoginType::Platform);
    LiveDevice *camera = f.reg.addDevice("CLOUD0001", DeviceKind::SingleById);
    f.build();
    f.cell(3)->bindDevice(camera, 0);

    // A 103-byte reply is refused, and an unknown id matches no cell. Neither changes the cell.
    f.grid()->onPlatformTalkReply(
            talkReply(8199, "CLOUD0001", 0, "AAC", 103).get()); // short: refused
    QVERIFY(!f.cell(3)->isTalkOn());
    f.grid()->onPlatformTalkReply(talkReply(8199, "UNKNOWN", 0).get());
    QVERIFY(!f.cell(3)->isTalkOn());

    // Any type name is accepted here, such as G711A. The matching cell talks, the grid is open and
    // sound comes on for stream 0.
    f.grid()->onPlatformTalkReply(talkReply(8199, "CLOUD0001", 0, "G711A").get());
    QVERIFY(f.cell(3)->isTalkOn());
    QVERIFY(f.grid()->isTalkOpen());
    QVERIFY(camera->streams[0].sound);

    // Result 1 on 8200 is a failed close: the message shows and talk stays on. Result 0 then
    // closes talk and resets the talk channel to -1.
    f.grid()->onPlatformTalkReply(talkReply(8200, "CLOUD0001", 1).get());
    QCOMPARE(gridMessage(f.grid()), QStringLiteral("Close the talkback failed!"));
    QVERIFY(f.cell(3)->isTalkOn());
    f.grid()->onPlatformTalkReply(talkReply(8200, "CLOUD0001", 0).get());
    QVERIFY(!f.cell(3)->isTalkOn());
    QVERIFY(!f.grid()->isTalkOpen());
    QCOMPARE(f.cell(3)->talkChannel(), -1);

    // The box is hidden first so that gridMessage reports only the message raised by the next
    // reply.
    f.grid()->findChild<QMessageBox *>()->hide();
    // A nonzero result on 8199 (-3 here) is a failed open: the cell stays off and the open failure
    // is shown.
    f.grid()->onPlatformTalkReply(talkReply(8199, "CLOUD0001", -3).get());
    QVERIFY(!f.cell(3)->isTalkOn());
    QCOMPARE(gridMessage(f.grid()), QStringLiteral("Failed to open the talkback!"));
}

void tst_CellTalk::soundOnlyInOneCell()
{
    PageFixture f;
    LiveDevice *a = f.reg.addDevice("10.2.0.1");
    LiveDevice *b = f.reg.addDevice("10.2.0.2");
    a->audioAvailable = b->audioAvailable = true;
    f.build();
    f.cell(0)->bindDevice(a, 0);
    f.cell(1)->bindDevice(b, 0);

    // Opening sound sets the cell's voice mark, the device stream's sound and the grid's sound
    // flag together.
    QCOMPARE(f.cell(0)->soundOpen(), 0);
    QVERIFY(f.cell(0)->isVoiceOpen() && a->streams[0].sound && f.grid()->isSoundOn());
    f.streams.calls.clear();
    // A second open on the same cell returns 0 and leaves sound on; it does not switch it off.
    QCOMPARE(f.cell(0)->soundOpen(), 0); // again on the same cell: still on
    QVERIFY(f.cell(0)->isVoiceOpen() && a->streams[0].sound);

    // Opening sound in another cell switches the first cell's sound off. The loop confirms exactly
    // one cell over all kCellCount has voice open.
    QCOMPARE(f.cell(1)->soundOpen(), 0);
    QVERIFY(!f.cell(0)->isVoiceOpen() && !a->streams[0].sound);
    QVERIFY(f.cell(1)->isVoiceOpen() && b->streams[0].sound);
    QVERIFY(f.grid()->isSoundOn());
    int on = 0;
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        on += f.cell(i)->isVoiceOpen() ? 1 : 0;
    QCOMPARE(on, 1);

    f.grid()->closeActiveSound();
    QVERIFY(!f.cell(1)->isVoiceOpen() && !b->streams[0].sound && !f.grid()->isSoundOn());

    // A device without audio: hint, nothing on.
    b->audioAvailable = false;
    // When the device has no audio, the open still returns 0 but leaves voice off.
    QCOMPARE(f.cell(1)->soundOpen(), 0);
    QVERIFY(!f.cell(1)->isVoiceOpen());
}

void tst_CellTalk::talkOnlyInOneCell()
{
    PageFixture f;
    LiveDevice *a = f.reg.addDevice("10.2.0.1");
    LiveDevice *b = f.reg.addDevice("10.2.0.2");
    a->audioAvailable = b->audioAvailable = true;
    a->loginHandle = 1;
    b->loginHandle = 2;
    f.build();
    f.cell(0)->bindDevice(a, 0);
    f.cell(1)->bindDevice(b, 0);
    // Sound is on in cell 1 before talk starts elsewhere, to show that talk ends it.
    QCOMPARE(f.cell(1)->soundOpen(), 0);

    f.cell(0)->talkOpenAction()->trigger();
    f.grid()->onTalkStatus(a,
                           status(1, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(f.cell(0)->isTalkOn());
    QVERIFY(!f.cell(1)->isVoiceOpen()); // talk first switched the other cell's sound off

    // Asking for talk in cell 1 stops cell 0's talk at once, before any answer arrives. The log
    // shows start 1, stop 1, then start 2.
    f.cell(1)->talkOpenAction()->trigger();
    QVERIFY(!f.cell(0)->isTalkOn());
    QCOMPARE(LibraryLog::calls(),
             (QStringList{QStringLiteral("startSpeak 1"),
                          QStringLiteral("stopSpeak 1"),
                          QStringLiteral("startSpeak 2")}));
    f.grid()->onTalkStatus(b,
                           status(2, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    int talking = 0;
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        talking += f.cell(i)->isTalkOn() ? 1 : 0;
    QCOMPARE(talking, 1);
    QVERIFY(f.cell(1)->isTalkOn());

    // Stopping the cell ends its talk.
    f.cell(1)->stopPlay();
    QVERIFY(!f.cell(1)->isTalkOn());
    QCOMPARE(LibraryLog::calls().last(), QStringLiteral("stopSpeak 2"));
}

void tst_CellTalk::talkOpenFailures()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.2.0.1");
    camera->loginHandle = 4;
    LiveDevice *recorder = f.reg.addDevice(
            "10.2.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 2);
    f.build();
    // A cell with no device refuses talk with -1.
    QCOMPARE(f.cell(0)->talkOpen(), -1); // free cell
    f.cell(0)->bindDevice(camera, 0);
    // A device without audio also gives -1, before any library call is made.
    QCOMPARE(f.cell(0)->talkOpen(), -1); // no audio
    QVERIFY(LibraryLog::calls().isEmpty());
    f.cell(1)->bindDevice(recorder, 0);
    // A cell bound to the recorder record itself, rather than to one of its channels, refuses talk
    // with -1.
    QCOMPARE(f.cell(1)->talkOpen(), -1); // a recorder record has no talk target

    camera->audioAvailable = true;
    // startResult() is assignable and sets what the logged start call returns. talkOpen passes -7
    // back unchanged and leaves the cell off.
    LibraryLog::startResult() = -7;
    QCOMPARE(f.cell(0)->talkOpen(), -7);
    QVERIFY(!f.cell(0)->isTalkOn());
    // Closing when nothing is open gives -1.
    QCOMPARE(f.cell(0)->talkClose(), -1); // nothing open
}

void tst_CellTalk::platformTalkRetriesOnceAfterBusy()
{
    PageFixture f(LoginType::Platform);
    LiveDevice *camera = f.reg.addDevice("CLOUD0002", DeviceKind::SingleById);
    camera->audioAvailable = true;
    f.build();
    f.cell(0)->bindDevice(camera, 0);
    // Under platform log-in, a start answered with -2 still gives talkOpen 0. The log holds
    // exactly one stop and one retry by cloud id, with no further attempts.
    LibraryLog::startResult() = -2;
    QCOMPARE(f.cell(0)->talkOpen(), 0);
    QCOMPARE(LibraryLog::calls(),
             (QStringList{QStringLiteral("startSpeakById CLOUD0002"),
                          QStringLiteral("stopSpeakById CLOUD0002"),
                          QStringLiteral("startSpeakById CLOUD0002")}));
}

// Talk on a computer without a microphone, sound on one without a sound
// output: the operator is told once, whichever cell and however often asked,
// and the cell's talk or sound stays off (no icon, no mark, no device asked
// to talk).
void tst_CellTalk::missingAudioToldOnceAndOff_data()
{
    // talk picks which request is made. told is the message the cell must show the first time.
    QTest::addColumn<bool>("talk");
    QTest::addColumn<QString>("told");
    QTest::newRow("no microphone")
            << true << "No microphone can be opened on this computer: talkback is not available.";
    QTest::newRow("no sound output") << false
                                     << "No sound output can be opened on this computer: the "
                                        "device's sound cannot be played.";
}

void tst_CellTalk::missingAudioToldOnceAndOff()
{
    QFETCH(bool, talk);
    QFETCH(QString, told);
    PageFixture f;
    LiveDevice *a = f.reg.addDevice("10.2.0.1");
    LiveDevice *b = f.reg.addDevice("10.2.0.2");
    a->audioAvailable = b->audioAvailable = true;
    a->loginHandle = 1;
    b->loginHandle = 2;
    f.build();
    f.cell(0)->bindDevice(a, 0);
    f.cell(1)->bindDevice(b, 0);
    // The talk rows remove the microphone through the probe, and the sound rows remove the sound
    // output from the stream fixture.
    if (talk)
        AudioInput::setInputProbe([] { return false; });
    else
        f.streams.soundOutput = false;
    // The log is cleared after binding, so any later entry would be a device asked to talk.
    LibraryLog::calls().clear();

    auto ask = [&](int cell) {
        if (talk)
            f.cell(cell)->talkOpenAction()->trigger();
        else
            f.cell(cell)->voiceOpenAction()->trigger();
    };
    auto shown = [&](int cell) {
        // The message appears in the cell's own QNvrWebMessageBox, not in the grid's QMessageBox.
        auto *box = f.cell(cell)->findChild<QNvrWebMessageBox *>();
        return box && box->isVisible() ? box->textLabel()->property("text").toString() : QString();
    };
    // Every trace of talk or sound must be absent: cell marks, grid flags, the stream's sound,
    // both actions' checks and the cell's record status widget.
    auto off = [&](int cell, LiveDevice *device) {
        QVERIFY(!f.cell(cell)->isTalkOn());
        QVERIFY(!f.cell(cell)->isVoiceOpen());
        QVERIFY(!f.grid()->isTalkOpen());
        QVERIFY(!f.grid()->isSoundOn());
        QVERIFY(!device->streams[0].sound);
        QVERIFY(!f.cell(cell)->talkOpenAction()->isChecked());
        QVERIFY(!f.cell(cell)->voiceOpenAction()->isChecked());
        QVERIFY(!f.cell(cell)->recordStatus()->isVisibleTo(f.cell(cell)));
    };
    ask(0);
    QCOMPARE(shown(0), told);
    off(0, a);
    if (talk)
        QCOMPARE(LibraryLog::calls(), QStringList()); // the device is not asked
    // Hiding the box means any later showing of it would count as telling again.
    f.cell(0)->findChild<QNvrWebMessageBox *>()->hide();

    // Asked again, here and in another cell: still off, not told again.
    for (int i = 0; i < 5; ++i) {
        ask(0);
        ask(1);
    }
    QCOMPARE(shown(0), QString());
    QCOMPARE(shown(1), QString());
    off(0, a);
    off(1, b);
}

// The microphone gone between the request and the device's answer: the
// capture cannot start, and the operator is told (once).
void tst_CellTalk::talkAnsweredWithoutMicrophoneTold()
{
    PageFixture f;
    LiveDevice *a = f.reg.addDevice("10.2.0.1");
    a->audioAvailable = true;
    a->loginHandle = 1;
    f.build();
    f.cell(0)->bindDevice(a, 0);
    // talkOpen succeeds while the microphone is present, and the device is asked.
    QCOMPARE(f.cell(0)->talkOpen(), 0);
    // The microphone disappears after the request and before the answer.
    AudioInput::setInputProbe([] { return false; });
    // The status 6 answer cannot start capture, and the cell tells the operator.
    f.grid()->onTalkStatus(a,
                           status(1, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(!f.grid()->talkCapture()->isCapturing());
    auto *box = f.cell(0)->findChild<QNvrWebMessageBox *>();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->textLabel()->property("text").toString(),
             QString("No microphone can be opened on this computer: talkback is not available."));
    box->hide();
    // A second answer after the box is hidden does not show it again.
    f.grid()->onTalkStatus(a,
                           status(1, 6, "audiotype=0,samplerate=8000,bits=16,channels=1,").get());
    QVERIFY(!box->isVisible());
}

// QTEST_MAIN creates the application and runs every private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(tst_CellTalk)
#include "tst_CellTalk.moc"
