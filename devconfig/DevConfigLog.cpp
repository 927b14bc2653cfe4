/*
 * Defines the logging category that the header declares.
 */
#include "devconfig/DevConfigLog.h"

Q_LOGGING_CATEGORY(lcDevConfig, "korvane.devconfig")
