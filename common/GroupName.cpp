/*
 * Compares a stored group name with the fixed default key and turns that key alone into translated
 * text.
 */
#include "common/GroupName.h"

#include <QCoreApplication>

bool isDefaultGroup(const QString &storedName)
{
    return storedName == QLatin1String(kDefaultGroupName);
}

QString shownGroupName(const QString &storedName)
{
    return isDefaultGroup(storedName) ? QCoreApplication::translate("GroupName", "Default")
                                      : storedName;
}
