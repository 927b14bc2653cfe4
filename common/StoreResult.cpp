/*
 * Turns store result codes into translated sentences for the operator. Only the in-use code is
 * ever added to a caller's sentence.
 */
#include "common/StoreResult.h"

#include <QCoreApplication>

QString storeFailureReason(int result)
{
    if (result == 0)
        return QString();
    if (result == kStoreInUse)
        return QCoreApplication::translate(
                "StoreResult",
                "The database is in use by another program. Close that program or wait until it "
                "is done, then try again.");
    // -2 is the store's "more rows than the caller's room" result.
    if (result == -2)
        return QCoreApplication::translate(
                "StoreResult", "The database holds more rows than the client can take.");
    // Every other nonzero result, -1 included, shows its number: -1 gives "The database gave an
    // error (-1)."
    return QCoreApplication::translate("StoreResult", "The database gave an error (%1).")
            .arg(result);
}

QString storeRefusalText(const QString &what, int result)
{
    // For any other failure the caller's sentence is returned unchanged.
    return result == kStoreInUse ? what + QLatin1Char(' ') + storeFailureReason(result) : what;
}
