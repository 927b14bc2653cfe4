/*
 * Defines the logging category that MediaLog.h declares for the media code.
 */
#include "media/MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "korvane.media")
