#include "common/AppSettings.h"

#include "common/Globals.h"
#include "common/LogWriter.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex g_settingsMutex; // guards g_overridePath and the file
QString g_overridePath;
// How long a write waits for another process's write of the file to end.
constexpr int kLockWaitMs = 2000;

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
// comments, the order, the blank lines). This takes the file as it is
// (original) and puts in only the key's new line from QSettings' text of it
// (written), or takes the key's lines out when written has none. A key new
// to its section goes under the section's last key, or under its header and
// the comments right below it while it has none; the comments after that
// introduce the next section. In the file's last section it goes under the
// section's last line. Null when that cannot be done safely (a key that is
// not "Section/Name" of plain names, a value continued on the next line).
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
    int lastOfSection = -1;   // where a new key goes
    int lastKept = -1;        // the section's last line that is not blank
    bool underHeader = false; // in the comments right below the header
    inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray trimmed = lines[i].trimmed();
        if (i == 0 && trimmed.startsWith("\xEF\xBB\xBF"))
            trimmed = trimmed.mid(3).trimmed();
        if (trimmed.startsWith('[')) {
            inside = trimmed == header;
            if (inside)
                lastOfSection = lastKept = i;
            underHeader = inside;
            continue;
        }
        if (!inside)
            continue;
        if (trimmed.isEmpty()) {
            underHeader = false;
            continue;
        }
        lastKept = i;
        const QByteArray lineKey = keyOfLine(trimmed);
        if (!lineKey.isEmpty()) {
            lastOfSection = i;
            underHeader = false;
        } else if (underHeader) {
            lastOfSection = i;
        }
        if (lineKey == name) {
            if (trimmed.endsWith('\\'))
                return QByteArray();
            matches << i;
        } else if (lineKey.startsWith(name + '\\')) {
            return QByteArray(); // key is a group here
        }
    }
    if (inside)
        lastOfSection = lastKept; // nothing follows the file's last section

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

// The keys and values QSettings reads from text. False when it cannot be
// read (a folder or file that cannot be made, a format QSettings refuses).
bool readSettings(const QTemporaryDir &dir, const QByteArray &text, QMap<QString, QVariant> *values)
{
    // A name of its own for every text: QSettings keeps what it read of a
    // name as long as the size and time of the file look the same.
    static QAtomicInt serial;
    const QString path
            = dir.filePath(QString::number(serial.fetchAndAddRelaxed(1)) + QStringLiteral(".ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    for (const QString &key : settings.allKeys())
        values->insert(key, settings.value(key));
    return settings.status() == QSettings::NoError;
}

// True when QSettings reads the same keys and values from both texts.
bool sameSettings(const QTemporaryDir &dir, const QByteArray &a, const QByteArray &b)
{
    QMap<QString, QVariant> first;
    QMap<QString, QVariant> second;
    return readSettings(dir, a, &first) && readSettings(dir, b, &second) && first == second;
}

// QSettings' own text of original after it set (or, with a null value,
// removed) key: written into a file of dir, so that the settings file itself
// is written once. Null when QSettings could not write it.
QByteArray settingsText(const QTemporaryDir &dir,
                        const QByteArray &original,
                        const QString &key,
                        const QVariant *value)
{
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size())
        return QByteArray();
    file.close();
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? QByteArray() : QByteArray("");
    const QByteArray text = file.readAll();
    return text.isNull() ? QByteArray("") : text;
}

// A file's modification time in milliseconds, as QSettings compares it.
qint64 modifiedMs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Replaces the file at path (the file a link names) with text in one
// rename: at every moment the file is the old text or the new one. The new
// file keeps the old one's permissions.
bool replaceFile(const QString &path, const QByteArray &text)
{
    struct stat before = {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // QSettings takes a file of the size and modification time (to the
    // millisecond) it read last for unchanged and keeps what it read: a
    // rewrite within the same millisecond must not look like the file
    // before. The time is put just past the old one's, in the steps of a
    // file system that keeps seconds where it keeps no milliseconds.
    struct stat now = {};
    for (const qint64 stepMs : {1, 1000, 2000}) {
        if (!existed || ::fstat(file.handle(), &now) != 0 || modifiedMs(now) > modifiedMs(before))
            break;
        const qint64 ms = modifiedMs(before) + stepMs;
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
        if (::futimens(file.handle(), times) != 0)
            break;
    }
    return file.commit();
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        *ok = true;
        return file.readAll();
    }
    *ok = !file.exists();
    return QByteArray();
}

// Sets (or, with a null value, removes) key the way QSettings does and
// keeps the rest of the file as it was (keepingTheRest); where that cannot
// be done safely, the file is QSettings' whole text. Either way the file is
// replaced once. False when it could not be written. The caller holds
// g_settingsMutex.
bool writeKey(const QString &path, const QString &key, const QVariant *value)
{
    // Read and replaced under QSettings' own lock, so that a write another
    // process makes meanwhile is either in what is read or comes after.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    bool readable = false;
    const QByteArray original = readAll(path, &readable);
    if (!readable)
        return false; // its keys would be lost
    // QSettings' texts are made in a folder of the user's own: the system's
    // temporary folder, or beside the file when that one cannot be used.
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        dir = std::make_unique<QTemporaryDir>(QFileInfo(path).absolutePath()
                                              + QStringLiteral("/.korvane-settings-XXXXXX"));
    if (!dir->isValid())
        return false;
    const QByteArray written = settingsText(*dir, original, key, value);
    if (written.isNull())
        return false;
    QByteArray text = written;
    if (!original.trimmed().isEmpty()) {
        const QByteArray kept = keepingTheRest(original, written, key);
        if (!kept.isNull() && sameSettings(*dir, kept, written))
            text = kept;
    }
    return text == original || replaceFile(path, text);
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
    bool written = false;
    {
        QMutexLocker lock(&g_settingsMutex);
        ownerOnly(path, false);
        written = writeKey(path, key, &value);
    }
    if (!written)
        writeLog(0, "settings: %s cannot be written to %s", qPrintable(key), qPrintable(path));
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
    bool written = false;
    {
        QMutexLocker lock(&g_settingsMutex);
        written = writeKey(path, key, nullptr);
    }
    if (!written)
        writeLog(0, "settings: %s cannot be removed from %s", qPrintable(key), qPrintable(path));
}
