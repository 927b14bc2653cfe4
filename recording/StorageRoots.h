// The folders record strategies may save to: the default save paths of a new
// strategy and the boxes of the advanced settings dialog.
//
// korvane.ini, section "Record", key "StorageRoots": a comma-separated list of
// folders (mount points of the recording disks). Unset: the client's record
// folder (the settings page's folder), made when missing. Any thread.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The configured roots in their order, empty entries left out.
QStringList configuredStorageRoots();
// True when korvane.ini names the roots.
bool hasConfiguredStorageRoots();
// The configured roots, else the client's record folder.
QStringList recordStorageRoots();

// Where the client's record folder comes from (the shell wires its settings
// page here); unset or empty: "<program folder>/video".
void setClientRecordFolderSource(std::function<QString()> source);
QString clientRecordFolder();
