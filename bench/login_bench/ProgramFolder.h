// The run's own folder as the client's program folder: the files the window
// reads beside the program (its style sheet, the skin, the translations) are
// linked in from this program's folder, where the build puts them, so that
// the pages are built and styled as in the running client.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

inline void linkProgramFiles(const QString &appDir)
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList names = program.entryList(
            {QStringLiteral("replay.css"), QStringLiteral("Skin"), QStringLiteral("korvane_*.qm")},
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        QFile::link(program.filePath(name), QDir(appDir).filePath(name));
}
