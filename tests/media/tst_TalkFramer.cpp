/*
 * Checks how TalkFramer cuts captured PCM into encoded talk frames, and how AudioInput pairs the
 * AAC encoder's setup with its release. Capture is a read function that hands out a byte ramp, and
 * the encode, send and clock hooks are stubs that record what they receive. Each readReady does
 * one 640-byte read per 640 bytes announced, up to 16 reads, and encodes a frame every 2048 bytes,
 * or every 4096 for audio type 1. Sequence numbers come from a counter shared by all framers, so
 * tests compare against peekSequence taken beforehand.
 */
#include "media/AudioInput.h"
#include "media/TalkFramer.h"

#include <QtTest>

#include <cstring>

namespace {

// A capture that hands out a byte ramp; read sizes and failures are scripted.
struct FakeCapture
{
    QList<qint64> results; // per read: bytes to give (<= 0 = that failure); empty = full reads
    int reads = 0;
    int position = 0; // bytes handed out so far

    qint64 read(char *data, qint64 maxSize)
    {
        qint64 n = maxSize;
        if (reads < results.size())
            n = results[reads];
        ++reads;
        // A scripted result of 0 or less is returned as it is and still counts as a read.
        if (n <= 0)
            return n;
        n = std::min(n, maxSize);
        for (qint64 i = 0; i < n; ++i)
            data[i] = char((position + i) % 251);
        position += int(n);
        return n;
    }
};

struct Recorder
{
    QList<TalkFrame> frames;
    QList<int> frameStarts; // first PCM byte of every encoded frame
    int encodeResult = 0;   // 0 = the encoder's normal result
};

TalkHooks fakeHooks(Recorder &rec)
{
    TalkHooks hooks;
    auto encode = [&rec](bool aac) {
        return [&rec,
                aac](unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes) {
            rec.frameStarts << pcm[0];
            if (rec.encodeResult != 0)
                return rec.encodeResult;
            Q_UNUSED(frameBytes);
            const int n = std::min(capacity, aac ? 300 : 1024);
            std::memset(out, aac ? 0xAA : 0x55, size_t(n));
            // The AAC stub returns its output length, while the other stub returns 0 for success;
            // frameContents still expects 1024-byte frames from it.
            return aac ? n : 0;
        };
    };
    hooks.encodeAac = [encode](unsigned char *o, int c, const unsigned char *p, int f) {
        return encode(true)(o, c, p, f);
    };
    hooks.encodeOther = [encode](unsigned char *o, int c, const unsigned char *p, int f) {
        return encode(false)(o, c, p, f);
    };
    hooks.send = [&rec](const TalkFrame &frame) { rec.frames << frame; };
    // The value is wider than 32 bits, so frameContents can check that only its low 32 bits,
    // 0x23456789, reach each frame.
    hooks.nowMs = [] { return Q_INT64_C(0x123456789); };
    return hooks;
}

} // namespace

class tst_TalkFramer : public QObject
{
    Q_OBJECT

private slots:
    void framing_data();
    void framing();
    void frameContents();
    void encoderFailureSendsNothing_data();
    void encoderFailureSendsNothing();
    void captureWithoutSoundCard();
};

void tst_TalkFramer::framing_data()
{
    QTest::addColumn<int>("audioType");
    QTest::addColumn<QList<qint64>>("ready");   // bytes ready per signal
    QTest::addColumn<QList<qint64>>("results"); // scripted read results
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("fill");

    const QList<qint64> full;
    // 1400 announced gives 1400/640 = 2 reads, leaving 1280 buffered; a second 1400 brings the
    // total to 2560, which makes one 2048-byte frame and leaves 512.
    QTest::newRow("1400 ready: two reads") << 0 << QList<qint64>{1400} << full << 2 << 0 << 1280;
    QTest::newRow("type 0: frame after the fourth read")
            << 0 << QList<qint64>{1400, 1400} << full << 4 << 1 << 512;
    QTest::newRow("under 640 ready: nothing") << 0 << QList<qint64>{639} << full << 0 << 0 << 0;
    // 20000 announced is capped at 16 reads, 10240 bytes, which is exactly five 2048-byte frames.
    QTest::newRow("at most 10240 per signal") << 0 << QList<qint64>{20000} << full << 16 << 5 << 0;
    QTest::newRow("AAC: 4096-byte frames") << 1 << QList<qint64>{10240} << full << 16 << 2 << 2048;
    // The read count follows the bytes announced, not the bytes received. Two short reads of 320
    // add 640, and a failed or empty read adds nothing but is still counted.
    QTest::newRow("short reads add what came")
            << 0 << QList<qint64>{1280} << QList<qint64>{320, 320} << 2 << 0 << 640;
    QTest::newRow("failed read: the next read follows")
            << 0 << QList<qint64>{1280} << QList<qint64>{-1, 640} << 2 << 0 << 640;
    QTest::newRow("empty read counts as failed")
            << 0 << QList<qint64>{1920} << QList<qint64>{0, 640, 640} << 3 << 0 << 1280;
}

void tst_TalkFramer::framing()
{
    QFETCH(int, audioType);
    QFETCH(QList<qint64>, ready);
    QFETCH(QList<qint64>, results);
    QFETCH(int, reads);
    QFETCH(int, frames);
    QFETCH(int, fill);
    Recorder rec;
    TalkFramer framer(fakeHooks(rec), audioType);
    FakeCapture capture;
    capture.results = results;
    for (qint64 r : ready)
        framer.readReady(r, [&capture](char *d, qint64 n) { return capture.read(d, n); });
    QCOMPARE(capture.reads, reads);
    QCOMPARE(rec.frames.size(), frames);
    QCOMPARE(framer.fill(), fill);
}

// Frames carry the encoder's output, consecutive sequence numbers (16- and
// 32-bit), the low 32 bits of the clock, and the PCM is cut without gaps.
void tst_TalkFramer::frameContents()
{
    for (int audioType : {0, 1}) {
        Recorder rec;
        TalkFramer framer(fakeHooks(rec), audioType);
        FakeCapture capture;
        const quint32 firstSequence = TalkFramer::peekSequence();
        for (int i = 0; i < 3; ++i)
            framer.readReady(10240, [&capture](char *d, qint64 n) { return capture.read(d, n); });
        const int frameBytes = audioType == 1 ? 4096 : 2048;
        // 30720 bytes give 15 frames of 2048 bytes, or 7 of 4096 with 2048 AAC bytes left over.
        QCOMPARE(rec.frames.size(), 3 * 10240 / frameBytes);
        for (int i = 0; i < rec.frames.size(); ++i) {
            const TalkFrame &f = rec.frames[i];
            QCOMPARE(f.sequence32, firstSequence + quint32(i));
            QCOMPARE(f.sequence16, quint16(f.sequence32 & 0xFFFF));
            QCOMPARE(f.timestampMs, 0x23456789u);
            QCOMPARE(f.length, quint32(audioType == 1 ? 300 : 1024));
            QCOMPARE(f.data.size(), int(f.length));
            QCOMPARE(quint8(f.data.at(0)), quint8(audioType == 1 ? 0xAA : 0x55));
            QCOMPARE(rec.frameStarts[i], (i * frameBytes) % 251);
        }
    }
}

void tst_TalkFramer::encoderFailureSendsNothing_data()
{
    QTest::addColumn<int>("audioType");
    QTest::addColumn<int>("result");
    QTest::newRow("AAC returns 0") << 1 << 0;
    QTest::newRow("AAC fails") << 1 << -3;
    QTest::newRow("AAC longer than its buffer") << 1 << 20000;
    QTest::newRow("second encoder fails") << 0 << -1;
}

void tst_TalkFramer::encoderFailureSendsNothing()
{
    QFETCH(int, audioType);
    QFETCH(int, result);
    Recorder rec;
    TalkHooks hooks = fakeHooks(rec);
    // The stub treats an encodeResult of 0 as its normal result, so a zero AAC return needs its
    // own hook.
    if (result == 0) {
        hooks.encodeAac = [](unsigned char *, int, const unsigned char *, int) { return 0; };
    } else {
        rec.encodeResult = result;
    }
    TalkFramer framer(hooks, audioType);
    FakeCapture capture;
    const quint32 sequence = TalkFramer::peekSequence();
    framer.readReady(10240, [&capture](char *d, qint64 n) { return capture.read(d, n); });
    QCOMPARE(rec.frames.size(), 0);
    // A failed encode sends nothing and does not advance the shared sequence counter.
    QCOMPARE(TalkFramer::peekSequence(), sequence);
    QVERIFY(framer.fill() < framer.frameBytes()); // the PCM was still consumed
}

// No sound card: nothing opens, the AAC encoder is still paired.
void tst_TalkFramer::captureWithoutSoundCard()
{
    int inits = 0;
    int releases = 0;
    TalkHooks hooks;
    hooks.initAac = [&inits](int rate, int size, int channels) {
        ++inits;
        return rate == 8000 && size == 16 && channels == 1 ? 0 : -1;
    };
    hooks.releaseAac = [&releases] { ++releases; };
    AudioInput input;
    // The stub answers 0 only for rate 8000, sample size 16 and one channel, and initAac must be
    // called exactly once.
    input.initializeAudio(hooks, 1, 8000, 16, 1);
    QCOMPARE(inits, 1);
    input.readMore(); // nothing ready, or no capture: no effect
    input.closeAudio();
    QCOMPARE(releases, 1);
    QVERIFY(!input.isCapturing());
    // A second close does not call releaseAac again.
    input.closeAudio();
    QCOMPARE(releases, 1);

    const QAudioFormat f = AudioInput::captureFormat(16000, 16, 2);
    QCOMPARE(f.sampleRate(), 16000);
    QCOMPARE(f.channelCount(), 2);
    QCOMPARE(f.sampleType(), QAudioFormat::SignedInt);
}

QTEST_MAIN(tst_TalkFramer)
#include "tst_TalkFramer.moc"
