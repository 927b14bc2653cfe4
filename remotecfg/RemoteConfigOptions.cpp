/*
 * Reads each setting on every call, with the defaults the header lists.
 */
#include "remotecfg/RemoteConfigOptions.h"

#include "common/AppSettings.h"

int remoteConfigReplyTimeoutMs()
{
    bool ok = false;
    const int ms
            = AppSettings::value(QStringLiteral("RemoteConfig/ReplyTimeoutMs"), 15000).toInt(&ok);
    // A missing, non-numeric, zero or negative value falls back to 15000 ms, so the answer timers
    // never start with 0.
    return ok && ms > 0 ? ms : 15000;
}

QString appDownloadAddressFormat()
{
    return AppSettings::value(QStringLiteral("RemoteConfig/AppDownloadAddress")).toString();
}

QString cloudIdSuffix()
{
    return AppSettings::value(QStringLiteral("RemoteConfig/CloudIdSuffix")).toString();
}

QByteArray cloudAccountName()
{
    return AppSettings::value(QStringLiteral("RemoteConfig/CloudUser"), QStringLiteral("admin"))
            .toString()
            .toUtf8();
}
