// Start-with-system entry. On Linux this is an XDG autostart file,
// "$XDG_CONFIG_HOME/autostart/<name>.desktop" (~/.config when the variable is unset),
// standing for the value <name> of the system's "Run" list.
#pragma once

#include <QString>

// Full path of the autostart entry for name.
QString autoStartEntryPath(const QString &name);

// Writes the entry that starts program at log-in. False when it cannot be written.
bool writeAutoStartEntry(const QString &name, const QString &program);

// Deletes the entry. True when no entry is left behind.
bool removeAutoStartEntry(const QString &name);

bool hasAutoStartEntry(const QString &name);
