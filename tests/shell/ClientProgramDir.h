// A program folder for a run of the real client in a test: korvane.ini with
// the given title (the single-instance key) and loopback network settings,
// and the environment that makes the client use the folder and draw offscreen.
// A watchdog the client starts from the folder takes its lock there, not the
// user's one lock that a watchdog of another run could hold.
#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

inline bool
prepareClientProgramDir(const QTemporaryDir &programDir, const QString &title, QProcess *client)
{
    QFile ini(programDir.filePath("korvane.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[UI_CONFIG]\nAppTitle=" + title.toUtf8()
              + "\n[Network]\nLocalAddresses=127.0.0.1\nSearchTarget=127.0.0.1:9\n");
    ini.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVANE_APP_DIR", programDir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("WENDREL_LOCK_FILE", programDir.filePath("Wendrel.lock"));
    client->setProcessEnvironment(env);
    return true;
}
