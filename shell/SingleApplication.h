// The client's application object and its single-instance guard.
//
// The first copy holds a lock file and listens on a local socket, both named
// by the key derived from organization and application name. A later copy
// connects to that socket (the connection is the whole message) and ends with
// exit code 0; the first copy emits showUp() once per connection. A lock left
// by a killed copy is detected as stale (its process is gone) and taken over,
// and the dead copy's socket file is removed before listening.
//
// A copy that is ending stops listening first (stopListening) and holds the
// lock until it is gone. A later copy that finds the lock held and nobody
// listening waits for that lock (kEndingCopyWaitMs at most, saying so on
// standard error) and then comes up itself; when the lock stays held, it says
// so there and ends with exit code 1.
#pragma once

#include <QApplication>
#include <memory>

class SingleApplicationPrivate;

class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    // How long a later copy waits for a copy that is ending.
    static constexpr int kEndingCopyWaitMs = 30000;

    // Set the organization and application names first: the key comes from them.
    // A second instance does not return from here, unless the first was
    // ending and let go of the lock meanwhile: then it is the first.
    SingleApplication(int &argc, char **argv);
    ~SingleApplication() override;

    // organization + application with every character but word characters,
    // '-', '.' and blank removed.
    static QString instanceKey(const QString &organization, const QString &application);
    // Where the lock file of a key lives.
    static QString lockFilePath(const QString &key);
    // The lock file this (first) instance holds.
    QString heldLockFilePath() const;
    // This copy is ending: later copies no longer knock but wait for the
    // lock, which is let go with the application object.
    void stopListening();

    // What a second launch does to the running copy's window: restored when
    // minimised (or hidden), raised and activated. Null does nothing.
    static void bringForward(QWidget *window);

signals:
    void showUp();

private slots:
    void slotConnectionEstablished();

private:
    // How long one try for the lock of an ending copy waits.
    static constexpr int kLockTryMs = 200;
    void startServer(const QString &key);
    // Connects to the running copy (the connection is the whole message):
    // false when nobody listens.
    static bool knock(const QString &key);

    std::unique_ptr<SingleApplicationPrivate> d;
};
