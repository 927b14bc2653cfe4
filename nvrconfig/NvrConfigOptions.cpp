/*
 * Reads the NVR dialog's options from the application settings on every call, each with a built-in
 * default, so nothing is kept between calls.
 */
#include "nvrconfig/NvrConfigOptions.h"

#include "common/AppSettings.h"

namespace NvrConfigOptions {

QString appLinkFormat()
{
    const QString host = AppSettings::value(QStringLiteral("NvrConfig/AppLinkHost")).toString();
    // Without a host there is no link at all: package and query are not read, and callers get an
    // empty format.
    if (host.isEmpty())
        return QString();
    const QString package = AppSettings::value(QStringLiteral("NvrConfig/AppPackage"),
                                               QStringLiteral("com.korvane.mobile"))
                                    .toString();
    const QString query = AppSettings::value(QStringLiteral("NvrConfig/AppLinkQuery"),
                                             QStringLiteral("&g_f=100200&q.php?s=%s"))
                                  .toString();
    // The result is a format, not a finished link: the query still holds the "%s" that the caller
    // fills in.
    return host + QStringLiteral("/client/appget.php?pkgname=") + package + query;
}

QString makerWebAddress()
{
    return AppSettings::value(QStringLiteral("NvrConfig/MakerWebAddress"),
                              QStringLiteral("www.korvane.com"))
            .toString();
}

QByteArray cloudUser()
{
    // The account is turned into UTF-8 bytes because the log-in text it goes into is built as
    // bytes.
    return AppSettings::value(QStringLiteral("NvrConfig/CloudUser"), QStringLiteral("admin"))
            .toString()
            .toUtf8();
}

QString adminReservedPassword()
{
    return AppSettings::value(QStringLiteral("NvrConfig/AdminReservedPassword"),
                              QStringLiteral("280917"))
            .toString();
}

} // namespace NvrConfigOptions
