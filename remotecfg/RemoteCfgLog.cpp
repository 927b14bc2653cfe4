/*
 * Defines the logging category that the header declares.
 */
#include "remotecfg/RemoteCfgLog.h"

Q_LOGGING_CATEGORY(lcRemoteCfg, "korvane.remotecfg")
