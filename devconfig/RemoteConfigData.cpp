#include "devconfig/RemoteConfigData.h"

#include <QDomDocument>

RemoteConfigData *RemoteConfigData::instance()
{
    static RemoteConfigData data;
    return &data;
}

int RemoteConfigData::dealConfigXml(const char *xml, int cmd)
{
    if (!xml)
        return -1;
    QDomDocument doc;
    if (!doc.setContent(QByteArray(xml)) || doc.documentElement().isNull())
        return -1;
    m_blocks.insert(cmd, QByteArray(xml));
    return 0;
}
