/*
 * Builds and maintains the device tree: a QStandardItemModel holding group items at the top level,
 * device items under their groups and channel items under recorders, shown through a proxy that
 * filters on display text. Two lookups stay in step with the items. m_index maps a group name or
 * device id to its item, and the key is also stored in the item under ROLE_INDEX_KEY.
 * m_itemOfDevice maps a PlayerDevice pointer to the item carrying it. removeItem and setItemDevice
 * keep both lookups consistent. The window's slots add or update items, creating groups on demand,
 * refresh every icon, or remove items; each icon is chosen from the device flags and its kind is
 * stored with it.
 */
#include "playwin/DeviceTree.h"

#include "common/GroupName.h"
#include "common/Ipv4Text.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

// Which icon an item shows, kept for the tests and the refresh.
constexpr int ROLE_ICON_KIND = 259;
// The key the id index holds the item under, so that its entry goes with it
// without a search of the index.
constexpr int ROLE_INDEX_KEY = 260;

// Skin image path under the application's directory.
QString skinFile(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Skin/Default/MainWinodw/")
           + QLatin1String(name);
}

} // namespace

MySortFilterProxyModel::MySortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

// Rows with children are always kept, because the proxy hides the children of a rejected parent;
// the base text filter then decides only for leaf rows. A group without devices is filtered like a
// leaf.
bool MySortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (sourceModel()->hasChildren(index))
        return true;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

DeviceTree::DeviceTree(QWidget *parent)
    : QTreeView(parent)
{
    const std::pair<StateIcon, const char *> files[] = {
            {StateIcon::Online, "icnOnline.png"},
            {StateIcon::Offline, "icnOffline.png"},
            {StateIcon::Group, "icnGroup.png"},
            {StateIcon::Nvr, "icnNvrDev.png"},
            {StateIcon::Recording, "icnRecord.png"},
            {StateIcon::Playing, "icnPlay.png"},
            {StateIcon::PlayingRecording, "icnPlayRecord.png"},
            {StateIcon::NvrWrongPassword, "icnErrPwNvrDev.png"},
            {StateIcon::CameraWrongPassword, "icnErrPwCamera.png"},
    };
    for (const auto &file : files) {
        QIcon icon;
        icon.addFile(skinFile(file.second), QSize(), QIcon::Normal, QIcon::Off);
        m_icons[file.first] = icon;
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(this);
    m_model->setSortRole(ROLE_SORT_ADDRESS);
    m_proxy = new MySortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(ROLE_SORT_ADDRESS);
    // setFilterText matches a fixed, case-sensitive string against the display text of column 0.
    m_proxy->setFilterRole(Qt::DisplayRole);
    m_proxy->setFilterKeyColumn(0);
    m_proxy->setFilterCaseSensitivity(Qt::CaseSensitive);
    setModel(m_proxy);
}

DeviceTree::~DeviceTree() = default;

void DeviceTree::setFilterText(const QString &text)
{
    m_proxy->setFilterFixedString(text);
}

QVariant DeviceTree::deviceData(const QModelIndex &viewIndex) const
{
    // View indices belong to the proxy and must be mapped to the source model before
    // itemFromIndex.
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    QStandardItem *item = m_model->itemFromIndex(source);
    return item ? item->data(ROLE_DEVICE) : QVariant();
}

PlayerDevice *DeviceTree::deviceAt(const QModelIndex &viewIndex) const
{
    // The role holds the pointer as a number; a group or invalid index has none, which converts to
    // 0 and so to null.
    return reinterpret_cast<PlayerDevice *>(deviceData(viewIndex).toLongLong());
}

void DeviceTree::selectDevice(const PlayerDevicePtr &device)
{
    if (!device) {
        clearSelection();
        return;
    }
    // The item is found by the device id in m_index; a device without an item leaves the selection
    // unchanged.
    QStandardItem *item = indexedItem(device->getDevId());
    if (item)
        setCurrentIndex(m_proxy->mapFromSource(item->index()));
}

DeviceTree::StateIcon DeviceTree::stateIconOf(const PlayerDevice &device)
{
    // Playing wins over the online flag: e.g. playing and not recording gives Playing even when
    // offline. Only a device that is neither playing nor recording shows Online or Offline.
    const bool playing = device.replayRunning.load() || device.liveRunning.load();
    const bool recording = device.liveRecording || device.manualRecording;
    if (!playing)
        return recording ? StateIcon::Recording
                         : (device.online ? StateIcon::Online : StateIcon::Offline);
    return recording ? StateIcon::PlayingRecording : StateIcon::Playing;
}

quint32 DeviceTree::addressKey(const char *address)
{
    // A null address gets all bits set, so it sorts after every real address.
    return address ? ipv4SortKey(QString::fromUtf8(address)) : 0xFFFFFFFFu;
}

QStandardItem *DeviceTree::indexedItem(const std::string &key) const
{
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : it->second;
}

DeviceTree::StateIcon DeviceTree::iconKindOf(const QStandardItem *item) const
{
    // A null item reads as Offline; an item that never got an icon kind reads 0, which is Online.
    return item ? StateIcon(item->data(ROLE_ICON_KIND).toInt()) : StateIcon::Offline;
}

PlayerDevice *DeviceTree::deviceOf(const QStandardItem *item)
{
    return item ? reinterpret_cast<PlayerDevice *>(item->data(ROLE_DEVICE).toLongLong()) : nullptr;
}

void DeviceTree::setIcon(QStandardItem *item, StateIcon kind)
{
    // The icon and its kind are stored together, so iconKindOf reads back what is shown.
    item->setIcon(m_icons[kind]);
    item->setData(int(kind), ROLE_ICON_KIND);
}

// ------------------------------------------------------------ slots

void DeviceTree::onDataChange()
{
    // Nothing happens until the window installs its device source.
    if (!m_source)
        return;
    for (const auto &entry : m_source())
        onUpdateItem(entry.second);
}

void DeviceTree::onStatusChange()
{
    // Top rows are groups; their children are refreshed recursively first, then the top item
    // itself if it carries a device.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *top = m_model->item(row);
        for (int child = 0; child < top->rowCount(); ++child)
            refreshSubtree(top->child(child));
        if (PlayerDevice *dev = deviceOf(top))
            onUpdateItem(top, dev);
    }
}

void DeviceTree::onRemoveItem(const char *text)
{
    if (!text || !*text)
        return;
    // findItems compares display text across every level, so one text can match several items, in
    // parent-before-child order.
    const QList<QStandardItem *> found = m_model->findItems(
            QString::fromUtf8(text), Qt::MatchFixedString | Qt::MatchRecursive, 0);
    // Children first, so a parent removed later does not leave a dangling child in the list.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        removeItem(*it);
}

void DeviceTree::onRemoveItem(PlayerDevicePtr dev)
{
    if (!dev)
        return;
    if (QStandardItem *item = indexedItem(dev->getDevId()))
        removeItem(item);
}

void DeviceTree::eraseIndexEntries(QStandardItem *item)
{
    // Children are handled first, so their entries are gone before the item's own.
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *child = item->child(row))
            eraseIndexEntries(child);
    }
    const QVariant key = item->data(ROLE_INDEX_KEY);
    if (key.isValid()) {
        auto it = m_index.find(key.toByteArray().toStdString());
        // An entry is erased only while it still points at this item, because the same key may
        // since have been indexed to another item.
        if (it != m_index.end() && it->second == item)
            m_index.erase(it);
    }
    auto shown = m_itemOfDevice.find(deviceOf(item));
    if (shown != m_itemOfDevice.end() && shown->second == item)
        m_itemOfDevice.erase(shown);
}

void DeviceTree::indexItem(const std::string &key, QStandardItem *item)
{
    item->setData(QByteArray::fromStdString(key), ROLE_INDEX_KEY);
    m_index[key] = item;
}

void DeviceTree::setItemDevice(QStandardItem *item, PlayerDevice *dev)
{
    PlayerDevice *before = deviceOf(item);
    // An unchanged non-null device needs nothing; otherwise the old pointer's entry is dropped
    // only if it pointed at this item.
    if (before == dev && before)
        return;
    auto shown = m_itemOfDevice.find(before);
    if (shown != m_itemOfDevice.end() && shown->second == item)
        m_itemOfDevice.erase(shown);
    item->setData(qlonglong(reinterpret_cast<quintptr>(dev)), ROLE_DEVICE);
    if (dev)
        m_itemOfDevice[dev] = item;
}

void DeviceTree::removeItem(QStandardItem *item)
{
    // The entries must be erased before removeRow, which deletes the item and everything below it.
    eraseIndexEntries(item);
    if (QStandardItem *parentItem = item->parent())
        parentItem->removeRow(item->row());
    else
        m_model->removeRow(item->row());
}

QStandardItem *DeviceTree::addGroupItem(const QString &name)
{
    // An existing group is returned as is, so repeated calls for one name make a single item.
    const std::string key = name.toStdString();
    if (QStandardItem *present = indexedItem(key))
        return present;
    // Keyed by the stored name, shown as every tree shows it.
    auto *item = new QStandardItem(shownGroupName(name));
    setIcon(item, StateIcon::Group);
    m_model->appendRow(item);
    indexItem(key, item);
    expand(m_proxy->mapFromSource(item->index()));
    return item;
}

void DeviceTree::onAddGroupItem(QString name)
{
    addGroupItem(name);
}

void DeviceTree::onDelGroupItem(QString name)
{
    if (QStandardItem *item = indexedItem(name.toStdString()))
        removeItem(item);
}

void DeviceTree::onUpdateItem(PlayerDevicePtr dev)
{
    if (!dev)
        return;
    // The group item is made on demand, so every device item has a parent.
    QStandardItem *group = addGroupItem(QString::fromStdString(dev->group));
    QStandardItem *item = indexedItem(dev->getDevId());
    // A new item gets its address sort key, its device pointer and its index entry; an existing
    // item keeps its sort key and position.
    if (!item) {
        item = new QStandardItem(dev->getDisplayName());
        item->setData(addressKey(dev->connInfo.address), ROLE_SORT_ADDRESS);
        setItemDevice(item, dev.get());
        indexItem(dev->getDevId(), item);
        group->appendRow(item);
        expand(m_proxy->mapFromSource(item->index()));
    }
    // Both new and existing items then get their icon and name refreshed.
    onUpdateItem(item, dev.get());
}

void DeviceTree::onUpdateItem(PlayerDevicePtr old_dev, PlayerDevicePtr dev)
{
    // The item is looked up by the old pointer; when none is found, old_dev is handled as a plain
    // update, and a null old_dev returns at once.
    QStandardItem *item = findItemByDevice(old_dev.get());
    if (!item) {
        onUpdateItem(old_dev);
        return;
    }
    // With no new device, the subtree is refreshed from the devices its items already carry.
    if (!dev) {
        refreshSubtree(item);
        return;
    }
    if (old_dev && old_dev->group != dev->group) {
        // It comes back under its new group with the next update of the list.
        removeItem(item);
        return;
    }
    // Icon and text come from the new device; the item is not given the new pointer here.
    onUpdateItem(item, dev.get());
}

void DeviceTree::applyLiveName(QStandardItem *item, PlayerDevice *dev)
{
    // Without a client core or device manager the name stays as it is.
    if (!g_clientCore || !g_clientCore->deviceManager())
        return;
    LiveDevice *live = nullptr;
    // The live channel is looked up by address and channel + 1; a failed lookup or a null result
    // leaves the text unchanged.
    if (g_clientCore->deviceManager()->findChannelByAddress(
                dev->connInfo.address, dev->channel + 1, &live)
                != 0
        || !live)
        return;
    // A non-empty live name is shown and stored on the device; an empty one falls back to the
    // display name.
    if (live->name[0]) {
        const QString name = QString::fromUtf8(live->name);
        item->setText(name);
        dev->setChannelName(name);
    } else {
        item->setText(dev->getDisplayName());
    }
}

DeviceTree::StateIcon DeviceTree::channelIconOf(const PlayerDevice &recorder,
                                                const PlayerDevice &channel)
{
    // A recorder that is not logged in wins over everything else; an offline recorder makes the
    // channel Offline; otherwise the channel's own flags decide.
    if (!recorder.isLoggedIn())
        return StateIcon::CameraWrongPassword;
    return recorder.online ? stateIconOf(channel) : StateIcon::Offline;
}

void DeviceTree::onUpdateItem(QStandardItem *item, PlayerDevice *dev)
{
    if (!item || !dev)
        return;
    const PlayerDevicePtr recorder = dev->recorder();
    if (dev->isChannel() && recorder) {
        // A channel is never logged in itself: its recorder's log-in and
        // state decide, as when the whole recorder is refreshed.
        setIcon(item, channelIconOf(*recorder, *dev));
        applyLiveName(item, dev);
        return;
    }
    if (!dev->hasChannels()) {
        setIcon(item, dev->isLoggedIn() ? stateIconOf(*dev) : StateIcon::CameraWrongPassword);
        applyLiveName(item, dev);
        return;
    }
    // The channels keep the order they were appended in (they carry no sort
    // value): nothing to sort.
    setIcon(item, dev->isLoggedIn() ? StateIcon::Nvr : StateIcon::NvrWrongPassword);
    item->setText(dev->getDisplayName());
    // Channel items are created the first time a channel appears and are reused afterwards;
    // channels missing from the list keep their items.
    for (const auto &entry : dev->getChannels()) {
        const PlayerDevicePtr &ch = entry.second;
        if (!ch)
            continue;
        QStandardItem *chItem = indexedItem(ch->getDevId());
        if (!chItem) {
            chItem = new QStandardItem(ch->getDisplayName());
            indexItem(ch->getDevId(), chItem);
            item->appendRow(chItem);
        }
        // The device is set on every pass, so the item follows a replaced channel object.
        setItemDevice(chItem, ch.get());
        setIcon(chItem, channelIconOf(*dev, *ch));
        applyLiveName(chItem, ch.get());
    }
}

QStandardItem *DeviceTree::findItemByDevice(const PlayerDevice *device) const
{
    if (!device)
        return nullptr;
    auto it = m_itemOfDevice.find(device);
    return it == m_itemOfDevice.end() ? nullptr : it->second;
}

void DeviceTree::refreshSubtree(QStandardItem *item)
{
    if (!item)
        return;
    // Children are refreshed before their parent.
    for (int row = 0; row < item->rowCount(); ++row)
        refreshSubtree(item->child(row));
    if (PlayerDevice *dev = deviceOf(item))
        onUpdateItem(item, dev);
}

void DeviceTree::mousePressEvent(QMouseEvent *event)
{
    // A right click on a device item increments that device's traceEnabled counter before the
    // normal press handling; a click on empty space or a group skips that handling entirely.
    if (event->button() == Qt::RightButton) {
        const QModelIndex source = m_proxy->mapToSource(indexAt(event->pos()));
        PlayerDevice *dev = deviceOf(m_model->itemFromIndex(source));
        if (!dev)
            return; // empty space or a group: no selection change, no menu
        ++dev->traceEnabled;
    }
    QTreeView::mousePressEvent(event);
}
