/*
 * Defines the lcLive category that the header declares.
 */
#include "liveview/LiveViewLog.h"

Q_LOGGING_CATEGORY(lcLive, "korvane.liveview")
