// Precompiled header shared by the client's libraries.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtWidgets>
#include <QtXml>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#endif
