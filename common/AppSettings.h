// The client's settings file "korvane.ini" in the program folder.
// Besides UI_CONFIG/AppTitle it holds the values that must not be constants of
// the code (database key, administrator password, default device password,
// loopback addresses for the simulator). Thread-safe; read on demand.
#pragma once

#include <QString>
#include <QVariant>

class AppSettings
{
public:
    // Default: <program folder>/korvane.ini; KORVANE_INI in the environment or
    // setFilePath() (tests) replace it.
    static QString filePath();
    static void setFilePath(const QString &path);

    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
    // A file the client creates is readable and writable by its user only.
    // Writing or removing a "Section/Name" key changes only that key's line:
    // the file's comments, blank lines and order stay as they were. The file
    // is replaced whole in one rename (through a link, the file it names),
    // keeping its mode: a client stopped at any moment leaves the old file or
    // the new one. A write that fails is logged.
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);
    // Writes a secret: the file becomes readable by its user only (0600)
    // before the value goes in. True once the value is in the file.
    static bool setPrivateValue(const QString &key, const QVariant &value);
};
