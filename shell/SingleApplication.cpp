#include "shell/SingleApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

class SingleApplicationPrivate
{
public:
    std::unique_ptr<QLockFile> lock;    // GUI thread only; held by the first instance
    SingleApplication *owner = nullptr; // immutable
    QLocalServer *server = nullptr;     // first instance only
};

QString SingleApplication::instanceKey(const QString &organization, const QString &application)
{
    static const QRegularExpression notAllowed(QStringLiteral("[^\\w\\-. ]"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString key = organization + application;
    key.remove(notAllowed);
    return key;
}

QString SingleApplication::lockFilePath(const QString &key)
{
    return QDir::tempPath() + QStringLiteral("/%1-%2.lock").arg(key).arg(::getuid());
}

QString SingleApplication::heldLockFilePath() const
{
    return lockFilePath(instanceKey(organizationName(), applicationName()));
}

void SingleApplication::bringForward(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , d(std::make_unique<SingleApplicationPrivate>())
{
    d->owner = this;
    const QString key = instanceKey(organizationName(), applicationName());

    d->lock = std::make_unique<QLockFile>(lockFilePath(key));
    // A lock is stale only when the process that holds it is gone.
    d->lock->setStaleLockTime(0);
    if (d->lock->tryLock(0)) {
        startServer(key);
        return;
    }

    // Another instance runs: knock at its door and leave.
    if (knock(key))
        ::_exit(0);
    // Nobody answers: the copy that holds the lock is ending (or starting,
    // before it listens). An ending copy is waited for, and this copy comes
    // up instead; a starting one is knocked at once it listens.
    std::fprintf(stderr, "%s: another copy is ending; waiting for it\n", qPrintable(key));
    std::fflush(stderr);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kEndingCopyWaitMs) {
        if (d->lock->tryLock(kLockTryMs)) {
            startServer(key);
            return;
        }
        if (knock(key))
            ::_exit(0);
    }
    std::fprintf(stderr,
                 "%s: another copy holds %s and does not answer; ending\n",
                 qPrintable(key),
                 qPrintable(lockFilePath(key)));
    std::fflush(nullptr);
    ::_exit(1);
}

SingleApplication::~SingleApplication()
{
    delete d->server;
    d->server = nullptr;
    if (d->lock)
        d->lock->unlock();
}

bool SingleApplication::knock(const QString &key)
{
    QLocalSocket socket;
    socket.connectToServer(key, QIODevice::ReadWrite);
    if (!socket.waitForConnected(100))
        return false;
    socket.disconnectFromServer();
    std::fflush(nullptr);
    return true;
}

void SingleApplication::stopListening()
{
    if (!d->server)
        return;
    // close() removes the socket file: a later copy finds nobody to knock at.
    d->server->close();
}

void SingleApplication::startServer(const QString &key)
{
    d->server = new QLocalServer;
    QLocalServer::removeServer(key);
    d->server->listen(key);
    connect(d->server, SIGNAL(newConnection()), this, SLOT(slotConnectionEstablished()));
}

void SingleApplication::slotConnectionEstablished()
{
    while (QLocalSocket *connection = d->server->nextPendingConnection()) {
        connection->close();
        delete connection;
        emit showUp();
    }
}
