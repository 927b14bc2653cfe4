#include "common/LogCategories.h"

Q_LOGGING_CATEGORY(lcCommon, "korvane.common")
Q_LOGGING_CATEGORY(lcMedia, "korvane.media")
Q_LOGGING_CATEGORY(lcLive, "korvane.liveview")
Q_LOGGING_CATEGORY(lcPlaywin, "korvane.playwin")
Q_LOGGING_CATEGORY(lcDevMgmt, "korvane.devmgmt")
Q_LOGGING_CATEGORY(lcRecording, "korvane.recording")
Q_LOGGING_CATEGORY(lcDevConfig, "korvane.devconfig")
Q_LOGGING_CATEGORY(lcRemoteCfg, "korvane.remotecfg")
Q_LOGGING_CATEGORY(lcNvrConfig, "korvane.nvrconfig")
