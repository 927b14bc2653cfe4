#include "platform/PlatformFakes.h"

#include <QHostAddress>
#include <QThread>
#include <QtEndian>

int FakePinger::ping(quint32 addressNetOrder)
{
    const QString text = QHostAddress(qFromBigEndian(addressNetOrder)).toString();
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    QMutexLocker lock(&m_mutex);
    m_asked << text;
    if (failing.contains(text))
        return -1;
    return answering.contains(text) ? 0 : 1;
}

QStringList FakePinger::asked() const
{
    QMutexLocker lock(&m_mutex);
    return m_asked;
}

bool FakeQuestionAsker::askYesNo(QWidget *, const QString &title, const QString &text)
{
    ++calls;
    lastTitle = title;
    lastText = text;
    return m_answer;
}
