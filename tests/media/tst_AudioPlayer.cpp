/*
 * Qt tests for the audio playback path: the format chosen for a stream, the PcmQueue that buffers
 * samples, the Generator that reads that queue as a QIODevice, and the AudioPlayer that admits
 * input by identity and play state. The format and queue checks run anywhere. Tests that need a
 * live output check hasOutput(), then skip or compare against it when the machine has no sound
 * card. The global player exists only while a GlobalAudioPlayerScope lives.
 */
#include "media/AudioPlayer.h"
#include "media/Generator.h"
#include "media/PcmQueue.h"

#include <QAudioDeviceInfo>
#include <QSignalSpy>
#include <QtTest>

class tst_AudioPlayer : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void queuePull_data();
    void queuePull();
    void generatorReadsTheQueue();
    void droppedWithoutPlayingOutput();
    void gateWithOutput_data();
    void gateWithOutput();
    void worksWithoutSoundCard();
    void globalPlayerScope();
};

// The rows expect 96000 and 3999 to be replaced by 8000, while 4000, 44100 and 48000 are kept.
// 8-bit samples must be unsigned and 16-bit ones signed.
void tst_AudioPlayer::format_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("expectedRate");
    QTest::addColumn<bool>("signedSamples");
    QTest::newRow("8 kHz mono 16 bit") << 8000 << 16 << 1 << 8000 << true;
    QTest::newRow("stereo keeps its rate") << 44100 << 16 << 2 << 44100 << true;
    QTest::newRow("96 kHz becomes 8 kHz") << 96000 << 16 << 2 << 8000 << true;
    QTest::newRow("below 4 kHz becomes 8 kHz") << 3999 << 16 << 1 << 8000 << true;
    QTest::newRow("4 kHz kept") << 4000 << 16 << 1 << 4000 << true;
    QTest::newRow("48 kHz kept") << 48000 << 16 << 1 << 48000 << true;
    QTest::newRow("8-bit samples unsigned") << 8000 << 8 << 1 << 8000 << false;
}

// Every format must also be little-endian "audio/pcm", with the channel count and sample size
// passed in.
void tst_AudioPlayer::format()
{
    QFETCH(int, rate);
    QFETCH(int, size);
    QFETCH(int, channels);
    QFETCH(int, expectedRate);
    QFETCH(bool, signedSamples);
    const QAudioFormat f = AudioPlayer::makeFormat(rate, size, channels);
    QCOMPARE(f.sampleRate(), expectedRate);
    QCOMPARE(f.channelCount(), channels);
    QCOMPARE(f.sampleSize(), size);
    QCOMPARE(f.sampleType(), signedSamples ? QAudioFormat::SignedInt : QAudioFormat::UnSignedInt);
    QCOMPARE(f.byteOrder(), QAudioFormat::LittleEndian);
    QCOMPARE(f.codec(), QString("audio/pcm"));
}

// Steps: "+text" appends, "<n" pulls up to n and expects the given result
// ("!" = -1), "0" primes four zero bytes, "x" clears all, "p" clears pending.
void tst_AudioPlayer::queuePull_data()
{
    // Steps that pull nothing expect "". Once nothing is pending, a pull repeats the last block it
    // returned, cut to the requested size: after "abcd" and "ef", "<4" gives "ef" again and "<1"
    // gives "e". A pull when nothing was ever returned gives -1.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("pending first, in order")
            << QStringList{"+abcdef", "<4", "<4"} << QStringList{"", "abcd", "ef"};
    QTest::newRow("dry queue repeats the last block")
            << QStringList{"+abcdef", "<4", "<4", "<4", "<1"}
            << QStringList{"", "abcd", "ef", "ef", "e"};
    QTest::newRow("new data ends the repeat") << QStringList{"+ab", "<4", "<4", "+xyz", "<10"}
                                              << QStringList{"", "ab", "ab", "", "xyz"};
    QTest::newRow("start plays silence")
            << QStringList{"0", "<8"} << QStringList{"", QString(4, QChar(0))};
    QTest::newRow("nothing at all") << QStringList{"<8"} << QStringList{"!"};
    QTest::newRow("after a stop nothing is repeated")
            << QStringList{"+abc", "<2", "x", "<8"} << QStringList{"", "ab", "", "!"};
    QTest::newRow("pause empties pending but keeps the last block")
            << QStringList{"+abcdef", "<2", "p", "<8"} << QStringList{"", "ab", "", "ab"};
    // A zero maximum returns zero bytes, not -1, even with data pending.
    QTest::newRow("zero maximum") << QStringList{"+abc", "<0"} << QStringList{"", ""};
}

// Each pull writes into a 64-byte buffer prefilled with '?', and only the n returned bytes are
// read back. A result of -1 shows as "!", and bytes past n never reach the comparison.
void tst_AudioPlayer::queuePull()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, results);
    PcmQueue queue;
    for (int i = 0; i < steps.size(); ++i) {
        const QString &s = steps[i];
        QString got;
        if (s.startsWith('+')) {
            const QByteArray data = s.mid(1).toLatin1();
            queue.append(data.constData(), data.size());
        } else if (s.startsWith('<')) {
            QByteArray buffer(64, '?');
            const qint64 n = queue.pull(buffer.data(), s.mid(1).toInt());
            got = n < 0 ? QString("!") : QString::fromLatin1(buffer.constData(), int(n));
        } else if (s == "0") {
            queue.primeSilence(4);
        } else if (s == "x") {
            queue.clearAll();
        } else if (s == "p") {
            queue.clearPending();
        }
        QCOMPARE(got, results[i]);
    }
}

// bytesAvailable counts only pending bytes, so it reads 0 after the queue is drained, even though
// read() still returns the repeated last block.
void tst_AudioPlayer::generatorReadsTheQueue()
{
    PcmQueue queue;
    Generator generator(queue);
    QVERIFY(generator.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    queue.append("pcm-data", 8);
    QCOMPARE(generator.bytesAvailable(), qint64(8));
    QCOMPARE(generator.read(3), QByteArray("pcm"));
    QCOMPARE(generator.read(16), QByteArray("-data"));
    QCOMPARE(generator.read(16), QByteArray("-data")); // repeated while dry
    QCOMPARE(generator.bytesAvailable(), qint64(0));
}

// With no start for the player's identity, input is dropped, whether it carries the player's own
// identity 1 or another one.
void tst_AudioPlayer::droppedWithoutPlayingOutput()
{
    AudioPlayer player;
    player.setIdentity(1);
    player.setFormat(8000, 16, 1);
    const QByteArray pcm(320, '\x01');
    player.inputData(1, pcm.constData(), pcm.size()); // before onStartPlay
    QCOMPARE(player.queue().pendingBytes(), qint64(0));
    player.inputData(2, pcm.constData(), pcm.size());
    QCOMPARE(player.queue().pendingBytes(), qint64(0));
}

// Needs a sound card: the output must really run for data to be taken.
void tst_AudioPlayer::gateWithOutput_data()
{
    QTest::addColumn<int>("identity");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own identity") << 1 << "" << true;
    QTest::newRow("other identity") << 2 << "" << false;
    QTest::newRow("paused") << 1 << "paused" << false;
    QTest::newRow("muted") << 1 << "muted" << false;
    QTest::newRow("stopped") << 1 << "stopped" << false;
}

void tst_AudioPlayer::gateWithOutput()
{
    QFETCH(int, identity);
    QFETCH(QString, state);
    QFETCH(bool, accepted);
    AudioPlayer player;
    player.setIdentity(1);
    player.setFormat(8000, 16, 1);
    // startPlay is a signal; emitting it here drives the player's start handling for identity 1.
    emit player.startPlay(1);
    if (!player.hasOutput())
        QSKIP("no audio output device on this machine");
    if (state == "paused")
        player.setPaused(true);
    else if (state == "muted")
        player.setVolumeEnabled(false);
    else if (state == "stopped")
        player.stopPlay(1);
    // Pending bytes queued while starting or changing state are cleared, so only these 320 bytes
    // can make pendingBytes() positive.
    player.queue().clearPending();
    const QByteArray pcm(320, '\x01');
    player.inputData(identity, pcm.constData(), pcm.size());
    QCOMPARE(player.queue().pendingBytes() > 0, accepted);
    player.stopPlay(1);
}

// With or without a sound card nothing hangs, nothing fails loudly, and the
// player's state still follows the calls.
void tst_AudioPlayer::worksWithoutSoundCard()
{
    AudioPlayer player;
    QSignalSpy volumeSpy(&player, &AudioPlayer::volumeEnable);
    player.setIdentity(3);
    const bool supported = player.setFormat(16000, 16, 2);
    // setFormat must fail only when no default output device exists; with one, either result is
    // allowed.
    if (QAudioDeviceInfo::defaultOutputDevice().isNull())
        QVERIFY(!supported);
    QVERIFY(player.isStopped());
    emit player.startPlay(7); // another identity: ignored
    QVERIFY(player.isStopped());
    emit player.startPlay(3);
    // With a format, what the start came to is the output's doing only; with
    // none, that is said before any output device is looked at.
    QVERIFY(player.lastStart() != AudioStart::NoFormat);
    // A start counts as Playing exactly when an output was created.
    QCOMPARE(player.lastStart() == AudioStart::Playing, player.hasOutput());
    player.clearFormat();
    emit player.startPlay(3);
    QCOMPARE(player.lastStart(), AudioStart::NoFormat);
    QVERIFY(!player.hasOutput());
    player.setFormat(16000, 16, 2);
    emit player.startPlay(3);
    player.setVolume(0.5);
    QCOMPARE(player.volume(), 0.5);
    // The slot takes a percentage, so 80 becomes 0.8.
    player.onVolumeChanged(80);
    QCOMPARE(player.volume(), 0.8);
    player.setVolumeEnabled(false);
    QVERIFY(!player.isVolumeEnabled());
    player.setVolumeEnabled(true);
    // Disabling and then re-enabling emit one signal each, the first carrying false.
    QCOMPARE(volumeSpy.count(), 2);
    QCOMPARE(volumeSpy.at(0).at(0).toBool(), false);
    player.setPaused(true);
    QVERIFY(player.isPaused());
    player.setPaused(false); // restarts the output when there is none
    QVERIFY(!player.isPaused());
    player.stopPlay(3);
    // After stopPlay no output remains, and input even for the player's own identity 3 is dropped,
    // as before any start.
    QVERIFY(!player.hasOutput());
    const QByteArray pcm(320, '\x01');
    player.inputData(3, pcm.constData(), pcm.size());
    QCOMPARE(player.queue().pendingBytes(), qint64(0));
}

// The global player is null before the scope, set while it lives and null again once it is
// destroyed.
void tst_AudioPlayer::globalPlayerScope()
{
    QVERIFY(!globalAudioPlayer());
    {
        GlobalAudioPlayerScope scope;
        QVERIFY(globalAudioPlayer());
        globalAudioPlayer()->setIdentity(5);
        QCOMPARE(globalAudioPlayer()->identity(), 5);
    }
    QVERIFY(!globalAudioPlayer());
}

// QTEST_MAIN creates the application object before the tests run.
QTEST_MAIN(tst_AudioPlayer)
#include "tst_AudioPlayer.moc"
