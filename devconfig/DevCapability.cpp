#include "devconfig/DevCapability.h"

#include <QDomDocument>

int DevCapability::parseSystemConfigString(int handle, const char *xml)
{
    loginHandle = handle;
    systemConfigString.clear();
    if (!xml)
        return -1;
    QDomDocument doc;
    if (!doc.setContent(QByteArray(xml)))
        return -1;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("RESPONSE_PARAM") || !root.hasAttribute(QStringLiteral("SystemConfigString")))
        return -1;
    systemConfigString = root.attribute(QStringLiteral("SystemConfigString")).toUtf8();
    return 0;
}
