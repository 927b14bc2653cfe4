// Small services of the client: the title from korvane.ini, start with the
// system, free disk space, folder creation, desktop size.
#pragma once

#include <QString>

// g_appTitle = UI_CONFIG/AppTitle of korvane.ini when the key holds text.
void loadAppTitle();

// Start with the system: the autostart entry "Korvane" runs this executable.
void setAutoStart();
void removeAutoStart();

// Free space of the volume holding path in whole GiB (bytes >> 30).
bool getDiskFreeGB(const QString &path, qint64 *gib);

// Creates the folder (UTF-8 path, relative to the current folder unless
// absolute) with its missing parents; true when it exists afterwards.
bool ensureDir(const char *path);

// One screen: the whole desktop; two or more: the primary screen's available area.
void getScreenSize(int *width, int *height);
