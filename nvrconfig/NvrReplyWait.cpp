/*
 * Keeps the awaited reply types in one list under a single shared single-shot timer, and the
 * failed types in another. expect, replyRead and replyRefused move types between the lists. fail
 * records the failed types, sets the one failure text and emits replyFailed once per type. The
 * text is cleared only when the last failed type comes back readable, or when clear is called.
 */
#include "nvrconfig/NvrReplyWait.h"

#include "common/LogCategories.h"
#include "nvrconfig/NvrResultBox.h"

#include <QTimer>

NvrReplyWait::NvrReplyWait(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_timeoutMs(NvrResultBox::configuredTimeoutMs())
{
    m_timer->setSingleShot(true);
    // One timer covers every awaited type, so on time-out all of them fail together with the
    // no-answer text; the list is copied and cleared first, so slots reached from the signals see
    // nothing waiting.
    connect(m_timer, &QTimer::timeout, this, [this] {
        qCDebug(lcNvrConfig, "%d replies not come in time", int(m_awaited.size()));
        const QVector<int> late = m_awaited;
        m_awaited.clear();
        fail(late, noAnswerText());
    });
}

NvrReplyWait::~NvrReplyWait() = default;

QString NvrReplyWait::noAnswerText()
{
    return tr("The device did not answer in time.");
}

QString NvrReplyWait::failedText()
{
    return tr("Failed to get the configuration from the device.");
}

void NvrReplyWait::expect(int replyType, int sendResult)
{
    // A refused send fails at once and leaves the timer running for the other awaited types.
    if (sendResult < 0) {
        qCDebug(lcNvrConfig, "request of %d not sent (%d)", replyType, sendResult);
        m_awaited.removeAll(replyType);
        fail({replyType}, failedText());
        return;
    }
    if (!m_awaited.contains(replyType))
        m_awaited.append(replyType);
    m_timer->start(m_timeoutMs);
}

void NvrReplyWait::replyRead(int replyType, bool readable)
{
    // A readable reply still counts for a type that failed but is no longer awaited: with failed
    // {5, 7}, reading 5 keeps the text, and reading 7 then empties the list and clears it.
    const bool awaited = m_awaited.removeAll(replyType) > 0;
    if (m_awaited.isEmpty())
        m_timer->stop();
    if (!readable) {
        if (awaited) {
            qCDebug(lcNvrConfig, "reply %d not readable", replyType);
            fail({replyType}, failedText());
        }
        return;
    }
    if (m_failed.removeAll(replyType) > 0 && m_failed.isEmpty())
        setFailureText(QString());
}

void NvrReplyWait::replyRefused(int replyType)
{
    if (m_awaited.removeAll(replyType) == 0)
        return;
    if (m_awaited.isEmpty())
        m_timer->stop();
    qCDebug(lcNvrConfig, "request of %d refused", replyType);
    fail({replyType}, failedText());
}

void NvrReplyWait::clear()
{
    m_timer->stop();
    m_awaited.clear();
    m_failed.clear();
    setFailureText(QString());
}

void NvrReplyWait::fail(const QVector<int> &types, const QString &text)
{
    if (types.isEmpty())
        return;
    for (int type : types) {
        if (!m_failed.contains(type))
            m_failed.append(type);
    }
    setFailureText(text);
    for (int type : types)
        emit replyFailed(type);
}

void NvrReplyWait::setFailureText(const QString &text)
{
    // Emits only on a real change, so repeated failures with the same text notify once.
    if (text == m_failureText)
        return;
    m_failureText = text;
    emit failureChanged(text);
}
