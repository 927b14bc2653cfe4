/*
 * Captures microphone PCM from the default input device and hands each burst to a TalkFramer for
 * encoding and sending. initializeAudio closes any running capture, sets up the AAC encoder
 * through the hooks when asked, opens the input and wires readyRead to readMore. closeAudio undoes
 * all of this, including the encoder. A static probe can replace the real microphone check for
 * both inputAvailable and initializeAudio.
 */
#include "media/AudioInput.h"

#include "common/LogWriter.h"
#include "media/AudioInfo.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QDebug>

#include <atomic>
#include <utility>

namespace {
// Shared by every instance, so a missing or failing input is logged once per process.
std::atomic<bool> s_noInputLogged{false};
std::function<bool()> s_inputProbe;
} // namespace

bool AudioInput::inputAvailable()
{
    if (s_inputProbe)
        return s_inputProbe();
    return !QAudioDeviceInfo::defaultInputDevice().isNull();
}

void AudioInput::setInputProbe(std::function<bool()> probe)
{
    s_inputProbe = std::move(probe);
}

AudioInput::AudioInput(QWidget *parent)
    : QWidget(parent)
{}

AudioInput::~AudioInput()
{
    closeAudio();
}

QAudioFormat AudioInput::captureFormat(int sampleRate, int sampleSize, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(sampleSize);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

bool AudioInput::initializeAudio(
        const TalkHooks &hooks, int audioType, int sampleRate, int sampleSize, int channels)
{
    closeAudio();
    m_hooks = hooks;
    m_audioType = audioType;
    writeLog(0,
             "initializeAudio is audiotype=%d, samplerate=%d,code=%d,",
             audioType,
             sampleRate,
             sampleSize);
    // A failed AAC init is logged but does not stop the capture; m_aacReady then stays false, and
    // closeAudio does not release the encoder.
    if (audioType == TalkFramer::kAudioTypeAac && m_hooks.initAac) {
        const int result = m_hooks.initAac(sampleRate, sampleSize, channels);
        if (result != 0)
            writeLog(0, "OM_InitAACEncode return error code=%d,", result);
        else
            m_aacReady = true;
    }

    m_format = captureFormat(sampleRate, sampleSize, channels);
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull() || (s_inputProbe && !s_inputProbe())) {
        if (!s_noInputLogged.exchange(true))
            writeLog(0, "AudioInput: no default input device, talk sends nothing");
        return false;
    }
    // An unsupported format is swapped for the device's nearest one, so the captured PCM may
    // differ from the rate or size asked for.
    if (!device.isFormatSupported(m_format)) {
        qWarning() << "Default format not supported - trying to use nearest";
        m_format = device.nearestFormat(m_format);
    }

    m_info = new AudioInfo(m_format, this);
    m_input = new QAudioInput(device, m_format, this);
    connect(m_input, &QAudioInput::notify, this, &AudioInput::notified);
    m_info->open(QIODevice::WriteOnly);
    m_framer = std::make_unique<TalkFramer>(m_hooks, m_audioType);
    m_inputDevice = m_input->start();
    // A failed start goes through closeAudio, which also releases an AAC encoder set up above.
    if (!m_inputDevice || m_input->error() != QAudio::NoError) {
        if (!s_noInputLogged.exchange(true))
            writeLog(0, "AudioInput: the capture did not start, error %d", int(m_input->error()));
        closeAudio();
        return false;
    }
    connect(m_inputDevice, &QIODevice::readyRead, this, &AudioInput::readMore);
    return true;
}

void AudioInput::closeAudio()
{
    if (m_info) {
        m_info->close();
        delete m_info;
        m_info = nullptr;
    }
    if (m_input) {
        // The slots are disconnected before stop, so no late readMore or notified reaches this
        // object for the closed capture.
        if (m_inputDevice)
            m_inputDevice->disconnect(this);
        m_input->disconnect(this);
        m_input->stop();
        delete m_input;
        m_input = nullptr;
    }
    m_inputDevice = nullptr;
    if (m_aacReady) {
        if (m_hooks.releaseAac)
            m_hooks.releaseAac();
        m_aacReady = false;
    }
    m_framer.reset();
}

void AudioInput::readMore()
{
    if (!m_input || !m_inputDevice || !m_framer)
        return;
    QIODevice *device = m_inputDevice;
    // The framer is told how many bytes are ready and pulls them from the capture device through
    // the lambda.
    m_framer->readReady(m_input->bytesReady(), [device](char *data, qint64 maxSize) {
        return device->read(data, maxSize);
    });
}

void AudioInput::notified()
{
    if (!m_input)
        return;
    qWarning() << "bytesReady = " << m_input->bytesReady() << ", "
               << "elapsedUSecs = " << m_input->elapsedUSecs() << ", "
               << "processedUSecs = " << m_input->processedUSecs();
}
