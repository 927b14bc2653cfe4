// The logging categories of the folders that write debug output, switched with
// QT_LOGGING_RULES (for example "korvane.liveview.debug=true"); a folder gets
// one here when it first writes such output. The client log is writeLog
// (LogWriter.h); installQtMessageForwarding also sends what a category lets
// through to it.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCommon)    // korvane.common
Q_DECLARE_LOGGING_CATEGORY(lcStore)     // korvane.store
Q_DECLARE_LOGGING_CATEGORY(lcMedia)     // korvane.media
Q_DECLARE_LOGGING_CATEGORY(lcDevice)    // korvane.device
Q_DECLARE_LOGGING_CATEGORY(lcLive)      // korvane.liveview
Q_DECLARE_LOGGING_CATEGORY(lcPlaywin)   // korvane.playwin
Q_DECLARE_LOGGING_CATEGORY(lcDevMgmt)   // korvane.devmgmt
Q_DECLARE_LOGGING_CATEGORY(lcRecording) // korvane.recording
Q_DECLARE_LOGGING_CATEGORY(lcDevConfig) // korvane.devconfig
Q_DECLARE_LOGGING_CATEGORY(lcRemoteCfg) // korvane.remotecfg
Q_DECLARE_LOGGING_CATEGORY(lcNvrConfig) // korvane.nvrconfig
Q_DECLARE_LOGGING_CATEGORY(lcShell)     // korvane.shell
