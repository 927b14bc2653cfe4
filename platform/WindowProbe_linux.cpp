#include "platform/WindowProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The connected peer must be the probed process itself, run by our user.
bool peerIsProcess(const QLocalSocket &socket, qint64 pid)
{
    struct ucred cred = {};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid() && cred.pid == pid;
}

} // namespace

QString windowProbeName(qint64 pid)
{
    const QString name = QStringLiteral("korvane-probe-%1").arg(pid);
    const QString runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir) && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(name);
    return name;
}

WindowProbeResponder::WindowProbeResponder(QObject *parent)
    : QObject(parent)
{}

WindowProbeResponder::~WindowProbeResponder()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

bool WindowProbeResponder::start()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &WindowProbeResponder::onNewConnection);
    const QString name = windowProbeName(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name); // left behind by a killed process with our id
    return m_server->listen(name);
}

void WindowProbeResponder::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray probe = socket->readAll();
            if (probe.isEmpty())
                return;
            socket->write(QByteArray(probe.size(), '\0'));
            socket->flush();
            for (int i = 0; i < probe.size(); ++i)
                emit probeAnswered();
        });
    }
}

ProbeResult probeWindow(qint64 pid, int timeoutMs)
{
    if (pid <= 0 || timeoutMs <= 0)
        return ProbeResult::NoWindow;
    QElapsedTimer timer;
    timer.start();
    const auto remainingMs = [&] { return int(qMax<qint64>(0, timeoutMs - timer.elapsed())); };

    QLocalSocket socket;
    socket.connectToServer(windowProbeName(pid));
    if (!socket.waitForConnected(timeoutMs)) {
        return socket.error() == QLocalSocket::SocketTimeoutError ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    if (!peerIsProcess(socket, pid))
        return ProbeResult::NoWindow;

    const char probe = 0;
    if (socket.write(&probe, 1) != 1)
        return ProbeResult::NoWindow;
    while (socket.bytesToWrite() > 0) {
        if (remainingMs() == 0)
            return ProbeResult::TimedOut;
        if (!socket.waitForBytesWritten(remainingMs()))
            return socket.state() == QLocalSocket::ConnectedState ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    while (socket.bytesAvailable() < 1) {
        if (remainingMs() == 0)
            return ProbeResult::TimedOut;
        if (!socket.waitForReadyRead(remainingMs()))
            return socket.state() == QLocalSocket::ConnectedState ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    return ProbeResult::Answered;
}
