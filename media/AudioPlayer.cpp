/*
 * Plays decoded PCM from one stream at a time through the default output device. inputData queues
 * data only for the current identity, and only while the player is started, not paused,
 * sound-enabled and has an open output. A generator feeds the queue to a QAudioOutput. setFormat
 * picks the format, the startPlay signal runs onStartPlay to open the output, and the outcome is
 * kept in m_lastStart. GlobalAudioPlayerScope creates and destroys the one process-wide player.
 */
#include "media/AudioPlayer.h"

#include "common/LogWriter.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>

#include <atomic>

namespace {

// Without a sound card every start fails the same way; say so once.
std::atomic<bool> s_noDeviceLogged{false};
// Also logged once per process, so repeated failed starts add a single log line in all.
std::atomic<bool> s_startFailLogged{false};

AudioPlayer *s_globalPlayer = nullptr; // GUI thread only

// Queued as silence ahead of each output start.
constexpr int kSilenceBytes = 4;

} // namespace

AudioPlayer::AudioPlayer(QObject *parent)
    : QThread(parent)
    , m_generator(m_queue)
{
    m_mediaPlayer = new QMediaPlayer(this);
    connect(m_mediaPlayer, &QMediaPlayer::volumeChanged, this, &AudioPlayer::onVolumeChanged);
    connect(this, &AudioPlayer::startPlay, this, &AudioPlayer::onStartPlay);
}

AudioPlayer::~AudioPlayer()
{
    deleteOutput();
    m_generator.close();
}

void AudioPlayer::setIdentity(int identity)
{
    m_identity.store(identity);
}

QAudioFormat AudioPlayer::makeFormat(int sampleRate, int sampleSize, int channels)
{
    // Rates outside 4000..48000 fall back to 8000, so a 96000 request plays at 8000.
    if (sampleRate < 4000 || sampleRate > 48000)
        sampleRate = 8000;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(sampleSize);
    format.setCodec(QStringLiteral("audio/pcm"));
    // 8-bit PCM is unsigned and wider samples signed.
    format.setSampleType(sampleSize > 8 ? QAudioFormat::SignedInt : QAudioFormat::UnSignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    return format;
}

bool AudioPlayer::setFormat(int sampleRate, int sampleSize, int channels)
{
    // Stopping first makes accepts refuse data while the format changes. Only a successful
    // onStartPlay sets m_stopped back to false.
    m_stopped.store(true);
    m_format = makeFormat(sampleRate, sampleSize, channels);
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull()) {
        if (!s_noDeviceLogged.exchange(true))
            writeLog(0, "QAudioDeviceInfo::defaultOutputDevice DeviceName is NULL\n");
        return false;
    }
    // m_format keeps the nearest format even though false is returned, so a later onStartPlay
    // opens with that format.
    if (!device.isFormatSupported(m_format)) {
        writeLog(0, "JDefault format not supported, trying to use the nearest\n");
        m_format = device.nearestFormat(m_format);
        return false;
    }
    return true;
}

void AudioPlayer::clearFormat()
{
    m_stopped.store(true);
    m_format = QAudioFormat();
}

bool AudioPlayer::accepts(int identity) const
{
    return identity == m_identity.load() && !m_stopped.load() && !m_paused.load()
           && m_volumeEnabled.load() && m_outputOpen.load();
}

void AudioPlayer::inputData(int identity, const char *data, qint64 length)
{
    if (accepts(identity))
        m_queue.append(data, length);
}

void AudioPlayer::deleteOutput()
{
    m_outputOpen.store(false);
    if (!m_output)
        return;
    m_output->disconnect(this);
    m_output->stop();
    delete m_output;
    m_output = nullptr;
}

// Opens a fresh output for the current identity, dropping any previous one, and records the
// outcome in m_lastStart. A start for another identity is ignored.
void AudioPlayer::onStartPlay(int identity)
{
    if (identity != m_identity.load())
        return;
    deleteOutput();
    m_paused.store(false);

    // No format, no sound to play: that is the stream's doing, whatever
    // output the computer has.
    if (!m_format.isValid()) {
        writeLog(0, "AudioPlayer::onStartPlay without a valid output format");
        m_lastStart = AudioStart::NoFormat;
        return;
    }
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull()) {
        if (!s_noDeviceLogged.exchange(true))
            writeLog(0, "QAudioDeviceInfo::defaultOutputDevice DeviceName is NULL\n");
        m_lastStart = AudioStart::NoOutputDevice;
        return;
    }
    m_output = new QAudioOutput(device, m_format, this);
    connect(m_output, &QAudioOutput::stateChanged, this, &AudioPlayer::handleStateChanged);
    m_queue.primeSilence(kSilenceBytes);
    if (!m_generator.isOpen())
        m_generator.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_output->start(&m_generator);
    // A failed start removes the output, so m_outputOpen stays false and inputData keeps dropping
    // data.
    if (m_output->error() != QAudio::NoError) {
        if (!s_startFailLogged.exchange(true))
            writeLog(0,
                     "AudioPlayer: the audio output did not start, error %d",
                     int(m_output->error()));
        deleteOutput();
        m_lastStart = AudioStart::OutputFailed;
        return;
    }
    // The volume is set before the flags open, so accepted data already plays at the current
    // level, or silent while sound is disabled.
    applyVolume();
    m_outputOpen.store(true);
    m_stopped.store(false);
    m_lastStart = AudioStart::Playing;
}

// The generator closes whenever the identity matches, but the output, flags and queue are reset
// only when an output exists.
void AudioPlayer::stopPlay(int identity)
{
    if (identity != m_identity.load())
        return;
    m_generator.close();
    if (!m_output)
        return;
    m_stopped.store(true);
    deleteOutput();
    m_queue.clearAll();
}

// Pausing suspends the output and drops pending data. Unpausing resumes it, or attempts a fresh
// start when no output exists.
void AudioPlayer::setPaused(bool paused)
{
    m_paused.store(paused);
    if (paused) {
        if (m_output) {
            m_output->suspend();
            m_queue.clearPending();
        }
        return;
    }
    if (m_output)
        m_output->resume();
    else
        onStartPlay(m_identity.load());
}

void AudioPlayer::applyVolume()
{
    // While the sound is off the output stays silent whatever the volume.
    if (m_output)
        m_output->setVolume(m_volumeEnabled.load() ? m_volume : 0.0);
}

void AudioPlayer::setVolume(double volume)
{
    m_volume = volume;
    applyVolume();
}

void AudioPlayer::onVolumeChanged(int volume)
{
    // The media player reports 0..100, so 50 becomes 0.5.
    setVolume(volume * 0.01);
}

void AudioPlayer::setVolumeEnabled(bool enable)
{
    m_volumeEnabled.store(enable);
    applyVolume();
    emit volumeEnable(enable);
}

void AudioPlayer::handleStateChanged(QAudio::State) {}

AudioPlayer *globalAudioPlayer()
{
    return s_globalPlayer;
}

// Requires an application object and no existing global player before creating one.
GlobalAudioPlayerScope::GlobalAudioPlayerScope()
{
    KV_ASSERT(QCoreApplication::instance(), return );
    KV_ASSERT(!s_globalPlayer, return );
    m_player = new AudioPlayer;
    s_globalPlayer = m_player;
}

GlobalAudioPlayerScope::~GlobalAudioPlayerScope()
{
    if (!m_player)
        return;
    // Cleared before the delete, so globalAudioPlayer never returns the player while it is being
    // destroyed.
    s_globalPlayer = nullptr;
    delete m_player;
}
