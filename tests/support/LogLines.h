// The client's log as a test reads it: while one of these lives, every
// writeLog line of the process goes to its loopback socket. The system may
// hand a datagram over a moment after writeLog returned (on a busy machine
// its delivery waits for a kernel thread): wait for a count with QTRY_COMPARE.
#pragma once

#include "common/LogWriter.h"

#include <QByteArrayList>
#include <QHostAddress>
#include <QUdpSocket>

class LogLines
{
public:
    LogLines()
        : m_previousPort(logPort())
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8 << 20);
        setLogPort(m_socket.localPort());
    }
    ~LogLines() { setLogPort(m_previousPort); }
    bool isValid() const { return m_socket.state() == QAbstractSocket::BoundState; }

    // Every line so far (the ones read before included).
    QByteArrayList lines()
    {
        while (m_socket.hasPendingDatagrams()) {
            QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(datagram.data(), datagram.size());
            m_lines << datagram.trimmed();
        }
        return m_lines;
    }
    // Lines that hold every one of the parts.
    int count(const QByteArrayList &parts)
    {
        int n = 0;
        for (const QByteArray &line : lines()) {
            bool all = true;
            for (const QByteArray &part : parts)
                all = all && line.contains(part);
            n += all ? 1 : 0;
        }
        return n;
    }

private:
    QUdpSocket m_socket;
    QByteArrayList m_lines;
    const uint16_t m_previousPort;
};
