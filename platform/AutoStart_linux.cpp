/*
 * Writes, deletes and checks the XDG autostart desktop entry for a name, under the folder chosen
 * by configHome. Each public function builds its path through autoStartEntryPath, so all three act
 * on the same file, and no state is kept between calls.
 */
#include "platform/AutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one and falls back to the home folder's
    // .config.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Desktop entry "Exec" values quote arguments that hold blanks or specials.
QString quoteExec(const QString &program)
{
    QString escaped = program;
    // Backslashes are doubled first; done later, this would also double the backslashes added for
    // quotes, backticks and dollars. Example: a"b becomes "a\"b".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('`'), QStringLiteral("\\`"));
    escaped.replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

QString autoStartEntryPath(const QString &name)
{
    return configHome() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

bool writeAutoStartEntry(const QString &name, const QString &program)
{
    const QString path = autoStartEntryPath(name);
    // The autostart folder may not exist yet; mkpath also succeeds when it already does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Path=%3\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                                 .arg(name, quoteExec(program), QFileInfo(program).absolutePath());
    file.write(text.toUtf8());
    // QSaveFile replaces the entry only if commit succeeds, so a failed write leaves any earlier
    // entry as it was.
    return file.commit();
}

bool removeAutoStartEntry(const QString &name)
{
    const QString path = autoStartEntryPath(name);
    // A missing entry counts as removed, so removing twice returns true both times.
    return !QFile::exists(path) || QFile::remove(path);
}

bool hasAutoStartEntry(const QString &name)
{
    return QFile::exists(autoStartEntryPath(name));
}
