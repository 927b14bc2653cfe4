// A temporary program folder for the watchdog tests: a copy of the stand-in
// client under the client's name, its "standin.log" and the crash log. Every
// process running the copy is killed when the folder goes away.
#pragma once

#include "platform/Process.h"
#include "platform/WindowProbe.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class StandinFolder
{
public:
    StandinFolder() = default;
    ~StandinFolder() { killClients(); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Copies the stand-in program into the folder as `name`.
    bool addClient(const QString &name = QStringLiteral("Korvane"))
    {
        return addProgram(
                QCoreApplication::applicationDirPath() + QStringLiteral("/wendrel_standin"), name);
    }

    // Copies any program into the folder as `name`; its processes are killed
    // with the folder, as the clients' are.
    bool addProgram(const QString &source, const QString &name)
    {
        m_clients.append(filePath(name));
        return QFile::copy(source, filePath(name));
    }

    // Starts the copy named `name` detached, in this folder; its id, or 0.
    qint64 startClient(const QStringList &args, const QString &name = QStringLiteral("Korvane"))
    {
        qint64 pid = 0;
        if (!QProcess::startDetached(filePath(name), args, path(), &pid))
            return 0;
        return pid;
    }

    QByteArrayList lines(const QString &name) const
    {
        QFile file(filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList result = file.readAll().split('\n');
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }
    QByteArrayList standinLines() const { return lines(QStringLiteral("standin.log")); }
    QByteArray crashLog() const
    {
        QFile file(filePath(QStringLiteral("Kcrash.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // True once "standin.log" has the line "<pid> <what>".
    bool standinSaid(qint64 pid, const QByteArray &what) const
    {
        return standinLines().contains(QByteArray::number(pid) + ' ' + what);
    }

    // Kills every copy still running, then removes the probe sockets that the
    // killed copies (by the test or by the watchdog) could not remove themselves.
    void killClients()
    {
        for (const QString &client : qAsConst(m_clients)) {
            for (qint64 pid : findProcessesByPath(client))
                killProcess(pid, client);
        }
        for (const QByteArray &line : standinLines()) {
            if (!line.endsWith(" started"))
                continue;
            const qint64 pid = line.left(line.indexOf(' ')).toLongLong();
            if (QTest::qWaitFor([pid] { return processExecutablePath(pid).isEmpty(); }, 5000))
                QLocalServer::removeServer(windowProbeName(pid));
        }
    }

private:
    QTemporaryDir m_dir;
    QStringList m_clients;
};
