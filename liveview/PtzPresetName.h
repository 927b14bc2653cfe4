// A device's PTZ preset names as the panel keeps them, and the parsing and
// filtering of the device's preset list reply ("N^name^name^...^").
#pragma once

#include <QString>
#include <vector>

struct PtzPresetName
{
    char name[64] = {}; // NUL-terminated, at most 63 bytes (longer names are cut)
};

using VEC_PTZPRESET = std::vector<PtzPresetName>;

// The reply text (UTF-8, line feeds ignored) into vec: 0; -1 for null;
// -2 when the text holds no "^" (vec unchanged). At most the announced
// count of names is taken; an empty name ends the list.
int parsePresetList(const char *text, VEC_PTZPRESET &vec);

// Names containing 's' or 'o', or a '#' anywhere but first, are not shown.
bool isPresetNameShown(const char *name);

// The preset of a list row: the part after its last ':', provided that ':'
// is not the first character; empty otherwise.
QString presetOfRow(const QString &rowText);

PtzPresetName makePresetName(const QByteArray &name);
