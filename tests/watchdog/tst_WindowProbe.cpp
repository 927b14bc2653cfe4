// The window probe: answered from the event loop, failed by a blocked one, and
// never answered by anyone but the probed process.
#include "platform/WindowProbe.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs probeWindow in a thread of its own while this thread goes on.
class ProbeThread
{
public:
    ProbeThread(qint64 pid, int timeoutMs)
        : m_thread(
                QThread::create([this, pid, timeoutMs] { m_result = probeWindow(pid, timeoutMs); }))
    {
        m_thread->start();
    }
    // Keeps the event loop running until the probe has returned.
    ProbeResult result()
    {
        while (!m_thread->wait(10))
            QCoreApplication::processEvents();
        return m_result;
    }
    // Blocks this thread (and so its event loop) until the probe has returned.
    ProbeResult resultWhileBlocked()
    {
        m_thread->wait();
        return m_result;
    }

private:
    ProbeResult m_result = ProbeResult::NoWindow;
    std::unique_ptr<QThread> m_thread;
};

// A socket file at `name` that nobody listens on any more.
bool makeStaleSocket(const QString &name)
{
    QString path = name;
    if (!path.startsWith('/'))
        path = QDir::tempPath() + '/' + name;
    const QByteArray local = QFile::encodeName(path);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    if (size_t(local.size()) >= sizeof addr.sun_path)
        return false;
    qstrcpy(addr.sun_path, local.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
                    && ::listen(fd, 1) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok && QFile::exists(path);
}

const qint64 ownPid = QCoreApplication::applicationPid();

} // namespace

class tst_WindowProbe : public QObject
{
    Q_OBJECT

private slots:
    void answeredFromTheEventLoop()
    {
        WindowProbeResponder responder;
        QSignalSpy answered(&responder, &WindowProbeResponder::probeAnswered);
        QVERIFY(responder.start());
        ProbeThread probe(ownPid, 10000);
        QCOMPARE(probe.result(), ProbeResult::Answered);
        QCOMPARE(answered.count(), 1);
    }

    void blockedEventLoopTimesOut()
    {
        WindowProbeResponder responder;
        QVERIFY(responder.start());
        ProbeThread probe(ownPid, 300);
        QCOMPARE(probe.resultWhileBlocked(), ProbeResult::TimedOut);
        QCoreApplication::processEvents(); // the late probe byte meets a closed connection
    }

    void noResponderMeansNoWindow() { QCOMPARE(probeWindow(ownPid, 2000), ProbeResult::NoWindow); }

    void staleSocketIsNoWindowAndReplacedOnStart()
    {
        QVERIFY(makeStaleSocket(windowProbeName(ownPid)));
        QCOMPARE(probeWindow(ownPid, 2000), ProbeResult::NoWindow);
        WindowProbeResponder responder;
        QVERIFY(responder.start());
        ProbeThread probe(ownPid, 10000);
        QCOMPARE(probe.result(), ProbeResult::Answered);
    }

    // A listener under another process's name does not speak for that process.
    void listenerOfAnotherProcessIsNoWindow()
    {
        QProcess other;
        other.start("sleep", {"30"});
        QVERIFY(other.waitForStarted());
        QLocalServer impostor;
        QLocalServer::removeServer(windowProbeName(other.processId()));
        QVERIFY(impostor.listen(windowProbeName(other.processId())));
        QCOMPARE(probeWindow(other.processId(), 5000), ProbeResult::NoWindow);
        other.kill();
        other.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(tst_WindowProbe)
#include "tst_WindowProbe.moc"
