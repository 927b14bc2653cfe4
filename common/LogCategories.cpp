#include "common/LogCategories.h"

// Debug lines only when asked for: QT_LOGGING_RULES="korvane.*.debug=true"
// (or one folder's category, e.g. "korvane.devconfig.debug=true").

Q_LOGGING_CATEGORY(lcCommon, "korvane.common", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "korvane.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMedia, "korvane.media", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevice, "korvane.device", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLive, "korvane.liveview", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlaywin, "korvane.playwin", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevMgmt, "korvane.devmgmt", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRecording, "korvane.recording", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevConfig, "korvane.devconfig", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRemoteCfg, "korvane.remotecfg", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNvrConfig, "korvane.nvrconfig", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "korvane.shell", QtInfoMsg)
