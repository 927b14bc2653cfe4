/*
 * Maps the stored default strategy name to its translated text and leaves every other name as it
 * was stored.
 */
#include "recording/StrategyName.h"

#include <QCoreApplication>

bool isDefaultStrategy(const QString &storedName)
{
    return storedName == QLatin1String(kDefaultStrategyName);
}

QString shownStrategyName(const QString &storedName)
{
    return isDefaultStrategy(storedName)
                   ? QCoreApplication::translate("StrategyName", "Default Strategy")
                   : storedName;
}
