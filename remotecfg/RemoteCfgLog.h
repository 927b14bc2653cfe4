// Logging category of the remote configuration dialog and its pages
// ("korvane.remotecfg"). Traces go to Qt's debug output only and never carry
// a set text, a password or a key.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRemoteCfg)
