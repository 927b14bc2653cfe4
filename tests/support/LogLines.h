// The client's log as a test reads it: while one of these lives, every
// writeLog line of the process goes to its loopback socket. The system may
// hand a datagram over a moment after writeLog returned (on a busy machine
// its delivery waits for a kernel thread): wait for a count with QTRY_COMPARE.
// A count that must not grow (a line that must not come) is checked once a
// later line of the same thread has come: the lines of one thread come in
// the order it wrote them, so every line before it is here too.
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
        for (const QByteArray &line : lines())
            n += holdsAll(line, parts) ? 1 : 0;
        return n;
    }
    // The place of the nth (from 1) line that holds every one of the parts,
    // or -1.
    int indexOf(const QByteArrayList &parts, int nth = 1)
    {
        const QByteArrayList all = lines();
        for (int i = 0; i < all.size(); ++i) {
            if (holdsAll(all[i], parts) && --nth == 0)
                return i;
        }
        return -1;
    }

private:
    static bool holdsAll(const QByteArray &line, const QByteArrayList &parts)
    {
        for (const QByteArray &part : parts) {
            if (!line.contains(part))
                return false;
        }
        return true;
    }

    QUdpSocket m_socket;
    QByteArrayList m_lines;
    const uint16_t m_previousPort;
};
