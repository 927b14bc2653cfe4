// An item of the live view's device tree and the node record it carries
// under role 257: the root, a group, or a device / recorder channel with the
// registry record it shows. The item owns its node, so removing a row frees
// the nodes of the whole subtree. GUI thread only.
#pragma once

#include <QStandardItem>
#include <memory>

struct LiveDevice;

struct DeviceNode
{
    enum Type { TypeRoot = 0, TypeGroup = 1, TypeDevice = 2 };

    int type = TypeRoot;
    char name[272] = {};          // the item's text when it was made
    LiveDevice *record = nullptr; // TypeDevice: not owned (the registry's)
    unsigned char recordFlag = 0; // groups: "Open all video record"
    unsigned char playFlag = 0;   // groups: "Open all video preview"
};

class DeviceTreeItem : public QStandardItem
{
public:
    static constexpr int kSortRole = 256;
    static constexpr int kNodeRole = 257;
    // The DeviceIcon the item shows.
    static constexpr int kIconKindRole = 258;

    DeviceTreeItem(const QIcon &icon, const QString &text, int type, LiveDevice *record = nullptr);

    QVariant data(int role = Qt::UserRole + 1) const override;
    DeviceNode *node() const { return m_node.get(); }

    static DeviceNode *nodeOf(const QModelIndex &index);
    static DeviceNode *nodeOf(const QStandardItem *item);

    // Host-order number of a dotted IPv4 address ("192.168.1.3"), or
    // 0xFFFFFFFF when the text is not one.
    static quint32 sortKeyOf(const QString &name);

private:
    std::unique_ptr<DeviceNode> m_node;
};
