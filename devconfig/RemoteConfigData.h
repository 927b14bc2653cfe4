// The cache of the configuration blocks of the device being configured,
// filled from the devices' XML replies by command number. Only the entry the
// main window uses exists so far: the blocks are kept as their texts.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QMap>

class RemoteConfigData
{
public:
    static RemoteConfigData *instance();

    // Parses a reply by command number into the cache. 0 stored, -1 when the
    // text does not parse (no root element).
    int dealConfigXml(const char *xml, int cmd);
    // The stored text of a command's block; empty when none.
    QByteArray block(int cmd) const { return m_blocks.value(cmd); }

private:
    RemoteConfigData() = default;

    QMap<int, QByteArray> m_blocks; // GUI thread only
};
