// The logging category of the NVR settings (korvane.nvrconfig).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNvrConfig)
