/*
 * Makes tree items that each own a DeviceNode and hand that node out as an integer under
 * kNodeRole.
 */
#include "liveview/DeviceTreeItem.h"

#include "common/Ipv4Text.h"

DeviceTreeItem::DeviceTreeItem(const QIcon &icon, const QString &text, int type, LiveDevice *record)
    : QStandardItem(icon, text)
    , m_node(new DeviceNode)
{
    m_node->type = type;
    // qstrncpy truncates to 271 bytes plus a terminator, so a long UTF-8 name can be cut
    // mid-character.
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
    return ipv4SortKey(name);
}
