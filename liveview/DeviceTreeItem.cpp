#include "liveview/DeviceTreeItem.h"

#include <QStringList>

DeviceTreeItem::DeviceTreeItem(const QIcon &icon, const QString &text, int type, LiveDevice *record)
    : QStandardItem(icon, text)
    , m_node(new DeviceNode)
{
    m_node->type = type;
    qstrncpy(m_node->name, text.toUtf8().constData(), sizeof m_node->name);
    m_node->record = record;
    setEditable(false);
}

QVariant DeviceTreeItem::data(int role) const
{
    if (role == kNodeRole)
        return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m_node.get()));
    return QStandardItem::data(role);
}

DeviceNode *DeviceTreeItem::nodeOf(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    return reinterpret_cast<DeviceNode *>(index.data(kNodeRole).value<quintptr>());
}

DeviceNode *DeviceTreeItem::nodeOf(const QStandardItem *item)
{
    if (!item)
        return nullptr;
    return reinterpret_cast<DeviceNode *>(item->data(kNodeRole).value<quintptr>());
}

quint32 DeviceTreeItem::sortKeyOf(const QString &name)
{
    constexpr quint32 kNotAnAddress = 0xFFFFFFFFu;
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return kNotAnAddress;
    quint32 key = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return kNotAnAddress;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return kNotAnAddress;
        }
        const uint value = part.toUInt();
        if (value > 255)
            return kNotAnAddress;
        key = (key << 8) | value;
    }
    return key;
}
