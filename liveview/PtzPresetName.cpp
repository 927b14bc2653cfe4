/*
 * Turns a device's preset list reply into fixed-size names, decides which names the list shows,
 * and takes a preset name back out of a list row.
 */
#include "liveview/PtzPresetName.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

PtzPresetName makePresetName(const QByteArray &name)
{
    PtzPresetName preset;
    // A name longer than 63 bytes is cut, e.g. a 70-byte name keeps its first 63.
    const int n = qMin(name.size(), int(sizeof preset.name) - 1);
    std::memcpy(preset.name, name.constData(), size_t(n));
    preset.name[n] = '\0';
    return preset;
}

int parsePresetList(const char *text, VEC_PTZPRESET &vec)
{
    if (!text)
        return -1;
    QByteArray data(text);
    data.replace('\n', QByteArray());
    int pos = data.indexOf('^');
    if (pos < 0)
        return -2;
    vec.clear();
    // E.g. "2^home^gate^" gives home and gate; a count above the names present stops at the last
    // one.
    const int count = std::atoi(data.left(pos).constData());
    data.remove(0, pos + 1);
    for (int i = 0; i < count; ++i) {
        pos = data.indexOf('^');
        if (pos <= 0)
            break;
        vec.push_back(makePresetName(data.left(pos)));
        data.remove(0, pos + 1);
    }
    return 0;
}

bool isPresetNameShown(const char *name)
{
    if (!name)
        return false;
    if (std::strchr(name, 's') || std::strchr(name, 'o'))
        return false;
    const char *hash = std::strchr(name, '#');
    while (hash) {
        // A '#' is allowed only as the first character; any later one hides the name.
        if (hash != name)
            return false;
        hash = std::strchr(hash + 1, '#');
    }
    return true;
}

QString presetOfRow(const QString &rowText)
{
    const int colon = rowText.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    return rowText.mid(colon + 1);
}
