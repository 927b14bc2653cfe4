#include "common/AppSettings.h"

#include "common/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex g_settingsMutex; // guards g_overridePath and the file
QString g_overridePath;

// A missing settings file is created for its user only; with tighten an
// existing one is made so as well. False when neither could be done.
bool ownerOnly(const QString &path, bool tighten)
{
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    return !tighten || ::chmod(file.constData(), 0600) == 0;
}

// A plain section or key name: QSettings writes it as it is.
bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
              || u == '-' || u == '.'))
            return false;
    }
    return true;
}

// The name before "=" of a key line, or empty for a section, comment or blank line.
QByteArray keyOfLine(const QByteArray &trimmed)
{
    const int equals = trimmed.indexOf('=');
    if (equals <= 0 || trimmed.startsWith(';') || trimmed.startsWith('['))
        return QByteArray();
    return trimmed.left(equals).trimmed();
}

// QSettings writes the whole file anew and drops what it does not keep (the
// comments, the order, the blank lines). After it has written key, this
// takes the file as it was before (original) and puts in only the key's new
// line from what QSettings wrote (written), or takes the key's lines out
// when written has none. Null when that cannot be done safely (a key that
// is not "Section/Name" of plain names, a value continued on the next line):
// QSettings' file then stays.
QByteArray keepingTheRest(const QByteArray &original, const QByteArray &written, const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('/'));
    if (parts.size() != 2 || !isPlainName(parts[0]) || !isPlainName(parts[1]))
        return QByteArray();
    const QByteArray header = '[' + parts[0].toLatin1() + ']';
    const QByteArray name = parts[1].toLatin1();

    QByteArray newLine;
    bool inside = false;
    for (const QByteArray &line : written.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            inside = trimmed == header;
        else if (inside && keyOfLine(trimmed) == name)
            newLine = trimmed;
    }

    QList<QByteArray> lines = original.split('\n');
    if (original.endsWith('\n'))
        lines.removeLast();
    // Lines put in end as the file's first line does (CR LF or LF).
    const QByteArray lineEnd = !lines.isEmpty() && lines.first().endsWith('\r') ? "\r" : "";
    QList<int> matches;
    int lastOfSection = -1; // the section's last line that is not blank
    inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray trimmed = lines[i].trimmed();
        if (i == 0 && trimmed.startsWith("\xEF\xBB\xBF"))
            trimmed = trimmed.mid(3).trimmed();
        if (trimmed.startsWith('[')) {
            inside = trimmed == header;
            if (inside)
                lastOfSection = i;
            continue;
        }
        if (!inside)
            continue;
        if (!trimmed.isEmpty())
            lastOfSection = i;
        const QByteArray lineKey = keyOfLine(trimmed);
        if (lineKey == name) {
            if (trimmed.endsWith('\\'))
                return QByteArray();
            matches << i;
        } else if (lineKey.startsWith(name + '\\')) {
            return QByteArray(); // key is a group here
        }
    }

    const bool inPlace = !newLine.isEmpty() && !matches.isEmpty();
    if (inPlace)
        lines[matches.takeFirst()] = newLine + lineEnd;
    for (int k = matches.size() - 1; k >= 0; --k)
        lines.removeAt(matches[k]);
    if (!newLine.isEmpty() && !inPlace) {
        if (lastOfSection >= 0) {
            lines.insert(lastOfSection + 1, newLine + lineEnd);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << lineEnd;
            lines << header + lineEnd << newLine + lineEnd;
        }
    }
    return lines.isEmpty() ? QByteArray("") : lines.join('\n') + '\n';
}

// True when QSettings reads the same keys and values from both texts.
bool sameSettings(const QByteArray &a, const QByteArray &b)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    QList<QMap<QString, QVariant>> read;
    for (const QByteArray &text : {a, b}) {
        const QString path = dir.filePath(QString::number(read.size()) + QStringLiteral(".ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        QMap<QString, QVariant> values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        read << values;
    }
    return read[0] == read[1];
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file as keepingTheRest makes it after QSettings wrote key.
// QSettings' own reading of the file is unchanged by it: only what it
// ignores comes back. The file keeps its permissions.
void restoreTheRest(const QString &path, const QByteArray &original, const QString &key)
{
    if (original.trimmed().isEmpty())
        return;
    // Read and rewritten under QSettings' own lock, so that a write another
    // process makes meanwhile is either in what is read or comes after.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        return;
    const QByteArray written = readAll(path);
    const QByteArray kept = keepingTheRest(original, written, key);
    if (kept.isNull() || kept == written || !sameSettings(kept, written))
        return;
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size())
        file.commit();
}

// Sets (or, with a null value, removes) key through QSettings, then puts
// back what QSettings drops of the rest of the file. False when QSettings
// could not write the file. The caller holds g_settingsMutex.
bool writeKey(const QString &path, const QString &key, const QVariant *value)
{
    const QByteArray original = readAll(path);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    restoreTheRest(path, original, key);
    return true;
}

} // namespace

QString AppSettings::filePath()
{
    QMutexLocker lock(&g_settingsMutex);
    if (!g_overridePath.isEmpty())
        return g_overridePath;
    const QString fromEnv = qEnvironmentVariable("KORVANE_INI");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return programDir() + QStringLiteral("/korvane.ini");
}

void AppSettings::setFilePath(const QString &path)
{
    QMutexLocker lock(&g_settingsMutex);
    g_overridePath = path;
}

QVariant AppSettings::value(const QString &key, const QVariant &defaultValue)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key, defaultValue);
}

void AppSettings::setValue(const QString &key, const QVariant &value)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    ownerOnly(path, false);
    writeKey(path, key, &value);
}

bool AppSettings::setPrivateValue(const QString &key, const QVariant &value)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    if (!ownerOnly(path, true) || !writeKey(path, key, &value))
        return false;
    // Read back from the file itself: what the next start will find.
    QSettings written(path, QSettings::IniFormat);
    written.setIniCodec("UTF-8");
    return written.value(key) == value;
}

void AppSettings::remove(const QString &key)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    writeKey(path, key, nullptr);
}
