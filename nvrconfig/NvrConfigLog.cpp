/*
 * Defines the logging category that the NVR settings code logs under.
 */
#include "nvrconfig/NvrConfigLog.h"

Q_LOGGING_CATEGORY(lcNvrConfig, "korvane.nvrconfig")
