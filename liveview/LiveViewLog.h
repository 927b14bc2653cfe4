// Logging category of the live view ("korvane.liveview").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLive)
