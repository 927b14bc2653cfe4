// An X server of the test's own (Xvfb, 1920x1080x24), optionally with a
// window manager (openbox), for tests whose outcome depends on one. Both die
// with the test process. Programs started with environment() draw on it.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

class PrivateDisplay
{
public:
    // Skips (through QSKIP in the caller) when the programs are missing.
    static bool available(bool windowManager)
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
               && (!windowManager
                   || !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    }

    // Starts the server (and the window manager); false when it did not come up.
    bool start(bool windowManager)
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"),
                               QStringLiteral("1"),
                               QStringLiteral("-screen"),
                               QStringLiteral("0"),
                               QStringLiteral("1920x1080x24"),
                               QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.start();
        QByteArray number;
        if (!QTest::qWaitFor(
                    [&] {
                        number += m_server.readAllStandardOutput();
                        return number.contains('\n') || m_server.state() == QProcess::NotRunning;
                    },
                    10000)
            || !number.contains('\n'))
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        if (windowManager) {
            m_manager.setProcessEnvironment(environment());
            m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!m_manager.waitForStarted(5000))
                return false;
            QTest::qWait(1500); // until it has taken over the root window
        }
        return true;
    }

    QString display() const { return m_display; }

    // The test's environment with DISPLAY pointing here and the xcb platform.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    ~PrivateDisplay()
    {
        for (QProcess *p :
             {static_cast<QProcess *>(&m_manager), static_cast<QProcess *>(&m_server)}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
    }

private:
    class Child : public QProcess
    {
    protected:
        void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
    };
    Child m_server;
    Child m_manager;
    QString m_display;
};
