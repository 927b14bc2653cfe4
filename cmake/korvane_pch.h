// Precompiled header shared by the client's libraries.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <QtXml>
#include <memory>
#include <string>
#include <vector>
#include <map>
#include <mutex>
#endif
