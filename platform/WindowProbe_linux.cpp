/*
 * Implements the liveness probe over Unix local sockets. start() creates a QLocalServer whose
 * connections answer every received byte with a zero byte from the event loop and emit
 * probeAnswered once per byte. probeWindow connects to the same name, checks through SO_PEERCRED
 * that the listener is the probed process of this user, then sends one byte and waits for one
 * back, all under a single time budget. windowProbeName decides where the sockets live, and
 * removeStaleWindowProbes, which start() also calls, deletes socket files left there by processes
 * that are gone.
 */
#include "platform/WindowProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The connected peer must be the probed process itself, run by our user.
bool peerIsProcess(const QLocalSocket &socket, qint64 pid)
{
    // Reads the peer's uid and pid from the kernel on the connected descriptor; a socket without a
    // descriptor (-1) fails the check.
    struct ucred cred = {};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid() && cred.pid == pid;
}

const char kProbePrefix[] = "korvane-probe-";

// The process of that id is gone (a process of another user still counts).
bool processGone(long pid)
{
    // Signal 0 only tests for existence: EPERM, for a process of another user, counts as alive,
    // and only ESRCH counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Nobody accepts a connection on the socket file.
bool nobodyListens(const QByteArray &path)
{
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // A path that does not fit sun_path returns false, so such a file is never removed.
    if (size_t(path.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Only ECONNREFUSED proves that nobody listens; any other failure, such as EACCES, leaves the
    // file in place.
    const bool refused = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0
                         && errno == ECONNREFUSED;
    ::close(fd);
    return refused;
}

} // namespace

int removeStaleWindowProbes()
{
    const QString probe = windowProbeName(QCoreApplication::applicationPid());
    // The folder is the one holding this process's own probe name: the runtime directory when the
    // name is a path, otherwise Qt's temporary folder, where plain names go.
    const QDir folder
            = QDir::isAbsolutePath(probe) ? QFileInfo(probe).dir() : QDir(QDir::tempPath());
    const QString prefix = QLatin1String(kProbePrefix);
    int removed = 0;
    // QDir::System is needed for the socket files to be listed at all.
    const QStringList names = folder.entryList({prefix + QLatin1Char('*')},
                                               QDir::System | QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        bool numeric = false;
        // For the prefix followed by "4711" this gives pid 4711; a suffix such as "12x" is not
        // numeric and is skipped, and so is this process's own socket.
        const long pid = name.mid(prefix.size()).toLong(&numeric);
        if (!numeric || pid <= 0 || pid == long(QCoreApplication::applicationPid()))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st = {};
        // lstat rather than stat, so a symbolic link that carries a probe name is skipped, not
        // followed; only sockets owned by this user go on.
        if (::lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode)
            || st.st_uid != ::geteuid())
            continue;
        // The checks run in order and short-circuit: unlink is attempted only for a gone process
        // whose socket refuses connections, and only a successful unlink is counted.
        if (processGone(pid) && nobodyListens(path) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QString windowProbeName(qint64 pid)
{
    const QString name = QLatin1String(kProbePrefix) + QString::number(pid);
    const QString runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    // XDG_RUNTIME_DIR is used only when it is absolute and an existing directory; otherwise the
    // bare name is returned.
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
    // A second call creates no new server; it only reports whether the first one still listens.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // UserAccessOption limits the socket file to its owning user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &WindowProbeResponder::onNewConnection);
    const QString name = windowProbeName(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name); // left behind by a killed process with our id
    removeStaleWindowProbes();        // and by killed processes of other ids
    return m_server->listen(name);
}

void WindowProbeResponder::onNewConnection()
{
    // Drains every pending connection, because one newConnection signal can stand for several.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Each readyRead answers all the bytes read so far: n probe bytes get n zero bytes back
        // and n probeAnswered signals, on the thread that runs this object's events.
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
    // One budget covers every stage: with a timeoutMs of 1000 and 300 ms spent connecting, 700 ms
    // are left for writing and reading.
    const auto remainingMs = [&] { return int(qMax<qint64>(0, timeoutMs - timer.elapsed())); };

    QLocalSocket socket;
    socket.connectToServer(windowProbeName(pid));
    // Only a connect time-out counts as TimedOut; a missing socket or a refused connection is
    // NoWindow.
    if (!socket.waitForConnected(timeoutMs)) {
        return socket.error() == QLocalSocket::SocketTimeoutError ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    if (!peerIsProcess(socket, pid))
        return ProbeResult::NoWindow;

    const char probe = 0;
    if (socket.write(&probe, 1) != 1)
        return ProbeResult::NoWindow;
    // The budget is checked before each wait; a failed wait while still connected is a time-out,
    // and a dropped connection is NoWindow.
    while (socket.bytesToWrite() > 0) {
        if (remainingMs() == 0)
            return ProbeResult::TimedOut;
        if (!socket.waitForBytesWritten(remainingMs()))
            return socket.state() == QLocalSocket::ConnectedState ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    // Any single byte back counts as the answer; its value is not checked.
    while (socket.bytesAvailable() < 1) {
        if (remainingMs() == 0)
            return ProbeResult::TimedOut;
        if (!socket.waitForReadyRead(remainingMs()))
            return socket.state() == QLocalSocket::ConnectedState ? ProbeResult::TimedOut
                                                                  : ProbeResult::NoWindow;
    }
    return ProbeResult::Answered;
}
