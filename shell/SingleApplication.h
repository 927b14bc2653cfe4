// The client's application object and its single-instance guard.
//
// The first copy holds a lock file and listens on a local socket, both named
// by the key derived from organization and application name. A later copy
// connects to that socket (the connection is the whole message) and ends with
// exit code 0; the first copy emits showUp() once per connection. A lock left
// by a killed copy is detected as stale (its process is gone) and taken over,
// and the dead copy's socket file is removed before listening.
#pragma once

#include <QApplication>
#include <memory>

class SingleApplicationPrivate;

class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    // Set the organization and application names first: the key comes from them.
    // A second instance does not return from here.
    SingleApplication(int &argc, char **argv);
    ~SingleApplication() override;

    // organization + application with every character but word characters,
    // '-', '.' and blank removed.
    static QString instanceKey(const QString &organization, const QString &application);
    // Where the lock file of a key lives.
    static QString lockFilePath(const QString &key);
    // The lock file this (first) instance holds.
    QString heldLockFilePath() const;

    // What a second launch does to the running copy's window: restored when
    // minimised (or hidden), raised and activated. Null does nothing.
    static void bringForward(QWidget *window);

signals:
    void showUp();

private slots:
    void slotConnectionEstablished();

private:
    void startServer(const QString &key);

    std::unique_ptr<SingleApplicationPrivate> d;
};
