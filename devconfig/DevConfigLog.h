// Logging category of the configuration protocol ("korvane.devconfig"). Its
// traces go to Qt's debug output only and never carry a set text, a
// password or a key.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDevConfig)
