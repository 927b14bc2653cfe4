/*
 * Shows the device tree of the live-view page and keeps it in step with the registry. The
 * constructor loads the state icons, then buildTree fills the tree from the registry's groups and
 * devices, then buildMenus adds the context menus. Two maps point into the model's rows:
 * m_groupItems by stored group name and m_deviceItems by item key. Every add or remove must keep
 * them and the rows in step, because the maps hold raw pointers to items the model frees. Play
 * requests go to the page's video grid, group flags go to the DeviceStore, and the PTZ button
 * opens or closes the panel under the tree.
 */
#include "liveview/MainviewDeviceList.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "common/GroupName.h"
#include "common/LogWriter.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "ui_MainviewDeviceList.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QMutexLocker>
#include <QStandardItemModel>
#include <QThread>

#include <cstring>

namespace {

// layoutWidgets reserves 440 pixels below the tree when the panel is open, which is this height
// plus 40. With a height of 700 the button sits at 260 to 294 and the panel at 294 to 694.
constexpr int kPtzPanelHeight = 400;
constexpr int kPtzButtonHeight = 34;

// A recorder's own record has channel 0 and its channel records have channel 1 or more. A null
// record is neither.
bool isRecorderRecord(const LiveDevice *device)
{
    return device && isRecorderKind(device->kind) && device->channel == 0;
}

bool isChannelRecord(const LiveDevice *device)
{
    return device && isRecorderKind(device->kind) && device->channel > 0;
}

// A name whose first byte is zero shows the address instead. The record must not be null.
QString displayName(const LiveDevice *device)
{
    return QString::fromUtf8(device->name[0] ? device->name : device->address);
}

} // namespace

MainviewDeviceList::MainviewDeviceList(MainView *page, DeviceManager *registry, DeviceStore *store)
    : QWidget(page)
    , ui(new Ui::MainviewDeviceList)
    , m_page(page)
    , m_registry(registry)
    , m_store(store)
{
    // The icons are loaded before buildTree because buildTree and every item added later read
    // m_icons. An icon missing from the map comes back from value() as a null QIcon.
    const QString folder = g_appDir + QStringLiteral("/Skin/Default/MainWinodw/");
    for (DeviceIcon icon : {DeviceIcon::Online,
                            DeviceIcon::Offline,
                            DeviceIcon::Service,
                            DeviceIcon::Group,
                            DeviceIcon::Record,
                            DeviceIcon::Play,
                            DeviceIcon::PlayRecord,
                            DeviceIcon::ErrPwNvr,
                            DeviceIcon::ErrPwCamera,
                            DeviceIcon::Nvr})
        m_icons.insert(icon, QIcon(folder + QLatin1String(DeviceIcons::fileName(icon))));
    // setupUi must run before any ui-> access below.
    ui->setupUi(this);
    // The registry fallback must come before buildTree, which leaves only the root item when no
    // registry is found.
    if (!m_registry && g_clientCore)
        m_registry = g_clientCore->deviceManager();
    if (!m_store)
        m_store = defaultDeviceStore();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);
    ui->m_btnSearch->hide();
    connect(ui->m_ledtSearch,
            &QLineEdit::editingFinished,
            this,
            &MainviewDeviceList::SearchEditFilter);
    skinPtzButton(); // before it is first polished
    // The PTZ panel of the selected cell goes here.
    m_ptzPanel = new MainviewPTZWidget(this);
    // The message box is shared by tellStoreRefused, FinishEdit and the remote-configuration
    // hints.
    m_messageBox = new QNvrWebMessageBox(this);
    buildTree();
    // buildMenus reads the log-in type once, so the menus keep that set of entries for the
    // widget's life.
    buildMenus();
}

MainviewDeviceList::~MainviewDeviceList() = default;

QTreeView *MainviewDeviceList::treeView() const
{
    return ui->m_treeDevlist;
}
QLineEdit *MainviewDeviceList::searchEdit() const
{
    return ui->m_ledtSearch;
}
QWidget *MainviewDeviceList::ptzButton() const
{
    return ui->m_btnPTZ;
}
QStandardItem *MainviewDeviceList::rootItem() const
{
    return m_root;
}

QStandardItem *MainviewDeviceList::groupItem(const QString &name) const
{
    return m_groupItems.value(name, nullptr);
}

QStandardItem *MainviewDeviceList::deviceItem(const QString &key) const
{
    return m_deviceItems.value(key, nullptr);
}

void MainviewDeviceList::buildTree()
{
    // The model is parented to the tree and is freed with it. Sorting uses kSortRole, so the items
    // that got a sort key are ordered by it.
    m_model = new QStandardItemModel(ui->m_treeDevlist);
    m_model->setColumnCount(1);
    m_model->setHorizontalHeaderLabels({tr("Device List")});
    m_model->setSortRole(DeviceTreeItem::kSortRole);
    m_root = new DeviceTreeItem(
            m_icons.value(DeviceIcon::Service), tr("Device List"), DeviceNode::TypeRoot);
    // kIconKindRole records which icon an item shows, next to the icon itself. setItemIcon keeps
    // the two in step.
    m_root->setData(int(DeviceIcon::Service), DeviceTreeItem::kIconKindRole);
    m_model->appendRow(m_root);

    QTreeView *tree = ui->m_treeDevlist;
    tree->setModel(m_model);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setHeaderHidden(true);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->expand(m_root->index());

    if (!m_registry)
        return;
    QList<DeviceGroup *> groups;
    m_registry->getGroups(&groups);
    for (const DeviceGroup *group : groups) {
        const QString name = QString::fromUtf8(group->name);
        // Only a newly added item gets the registry's flags. An empty name or a second group of
        // the same name gets no item, and the first group keeps its own flags.
        if (addGroupItem(name) == 0) {
            DeviceNode *node = m_groupItems.value(name)->node();
            node->recordFlag = group->record ? 1 : 0;
            node->playFlag = group->video ? 1 : 0;
        }
    }
    QMap<QString, LiveDevice *> devices;
    m_registry->getDevices(&devices);
    // One sort at the end gives the order that sorting after each item
    // gives (the sort is stable), without its cost for a long list.
    QList<DeviceTreeItem *> filled;
    // QMap iteration runs in key order, so the rows are appended sorted by key until the final
    // sort.
    for (LiveDevice *device : devices) {
        // Channel items come with their recorder's channel count.
        if (isChannelRecord(device))
            continue;
        // A device whose group has no item gets neither a row nor a map entry.
        DeviceTreeItem *group = appendDeviceItem(device);
        if (group && !filled.contains(group))
            filled << group;
    }
    // Only groups that received a device are expanded.
    for (DeviceTreeItem *group : qAsConst(filled))
        tree->expand(group->index());
    m_model->sort(0, Qt::AscendingOrder);
}

void MainviewDeviceList::setItemIcon(QStandardItem *item, DeviceIcon icon)
{
    // A null item and DeviceIcon::Unchanged leave the item as it is, so callers may pass the
    // result of a lookup unchecked.
    if (!item || icon == DeviceIcon::Unchanged)
        return;
    item->setIcon(m_icons.value(icon));
    item->setData(int(icon), DeviceTreeItem::kIconKindRole);
}

int MainviewDeviceList::addGroupItem(const QString &name)
{
    if (name.isEmpty())
        return -1;
    if (m_groupItems.contains(name))
        return -2;
    auto *item = new DeviceTreeItem(m_icons.value(DeviceIcon::Group), name, DeviceNode::TypeGroup);
    item->setData(int(DeviceIcon::Group), DeviceTreeItem::kIconKindRole);
    // The node keeps the stored name; the item shows it as every tree does.
    item->setText(shownGroupName(name));
    m_root->appendRow(item);
    // The map is keyed by the stored name and not by the shown text, so lookups by a record's
    // group string find the item.
    m_groupItems.insert(name, item);
    return 0;
}

int MainviewDeviceList::addDeviceItem(LiveDevice *device)
{
    if (!device)
        return -1;
    DeviceTreeItem *group = appendDeviceItem(device);
    if (!group)
        return -2;
    // Each single add expands the group and sorts the whole model again.
    ui->m_treeDevlist->expand(group->index());
    m_model->sort(0, Qt::AscendingOrder);
    return 0;
}

DeviceTreeItem *MainviewDeviceList::appendDeviceItem(LiveDevice *device)
{
    DeviceTreeItem *group = m_groupItems.value(QString::fromUtf8(device->group), nullptr);
    if (!group)
        return nullptr;
    const QString name = displayName(device);
    const DeviceIcon icon = isRecorderRecord(device) ? DeviceIcon::Nvr : DeviceIcon::Offline;
    auto *item = new DeviceTreeItem(m_icons.value(icon), name, DeviceNode::TypeDevice, device);
    item->setData(int(icon), DeviceTreeItem::kIconKindRole);
    // Only items made here get a sort key. Channel items from addChannelItems have no kSortRole
    // value.
    item->setData(uint(DeviceTreeItem::sortKeyOf(name)), DeviceTreeItem::kSortRole);
    group->appendRow(item);
    m_deviceItems.insert(QString::fromUtf8(device->address), item);
    return group;
}

void MainviewDeviceList::addChannelItems(LiveDevice *recorder)
{
    if (!recorder || recorder->channelCount <= 0 || !m_registry)
        return;
    // The channels hang under the recorder's own item, which is found by the recorder's address.
    DeviceTreeItem *parent = m_deviceItems.value(QString::fromUtf8(recorder->address), nullptr);
    if (!parent)
        return;
    // Rows follow channel numbers, so when no channel record is missing, row n-1 holds channel n.
    // selectDeviceItem reads the rows that way.
    for (int n = 1; n <= recorder->channelCount; ++n) {
        const QString key = channelKey(QString::fromUtf8(recorder->address), n);
        LiveDevice *channel = m_registry->findDevice(key);
        if (!channel)
            continue;
        auto *item = new DeviceTreeItem(m_icons.value(DeviceIcon::Offline),
                                        displayName(channel),
                                        DeviceNode::TypeDevice,
                                        channel);
        item->setData(int(DeviceIcon::Offline), DeviceTreeItem::kIconKindRole);
        parent->appendRow(item);
        // The key has the same form that itemKey gives a channel record under local log-in, which
        // is how updateDeviceItem finds these items.
        m_deviceItems.insert(key, item);
    }
    ui->m_treeDevlist->expand(parent->index());
}

int MainviewDeviceList::removeDeviceItem(LiveDevice *device)
{
    if (!device)
        return -1;
    DeviceTreeItem *group = m_groupItems.value(QString::fromUtf8(device->group), nullptr);
    if (!group)
        return -2;
    const QString address = QString::fromUtf8(device->address);
    DeviceTreeItem *item = m_deviceItems.value(address, nullptr);
    // The item must sit directly under its group. A channel item, whose parent is its recorder,
    // gives -3.
    if (!item || item->parent() != group)
        return -3;
    // The item's channel children leave the map with it.
    for (auto it = m_deviceItems.begin(); it != m_deviceItems.end();) {
        if (it.value() == item || (it.value() && it.value()->parent() == item))
            it = m_deviceItems.erase(it);
        else
            ++it;
    }
    group->removeRow(item->row()); // frees the item, its children and their nodes
    return 0;
}

int MainviewDeviceList::removeGroupItem(const QString &name)
{
    if (name.isEmpty())
        return -1;
    DeviceTreeItem *group = m_groupItems.value(name, nullptr);
    if (!group)
        return -2;
    // Device items still under the group go with it.
    for (auto it = m_deviceItems.begin(); it != m_deviceItems.end();) {
        // This matches items directly under the group (devices) and items one level below
        // (recorder channels).
        QStandardItem *p = it.value() ? it.value()->parent() : nullptr;
        if (p == group || (p && p->parent() == group))
            it = m_deviceItems.erase(it);
        else
            ++it;
    }
    // The map entry goes first, for the same dangling-pointer reason as in removeDeviceItem.
    m_groupItems.remove(name);
    m_root->removeRow(group->row());
    return 0;
}

int MainviewDeviceList::renameDeviceItem(LiveDevice *device)
{
    if (!device)
        return -1;
    // The lookup uses the plain address, so a channel item, which is keyed by channelKey, is not
    // found and gives -1.
    DeviceTreeItem *item = m_deviceItems.value(QString::fromUtf8(device->address), nullptr);
    if (!item)
        return -1;
    const QString name = displayName(device);
    item->setText(name);
    // qstrncpy copies at most the buffer size less one byte and always terminates. A long name is
    // cut short in the node but shown whole in the item.
    qstrncpy(item->node()->name, name.toUtf8().constData(), sizeof item->node()->name);
    return 0;
}

QString MainviewDeviceList::itemKey(const LiveDevice *device)
{
    const QString address = QString::fromUtf8(device->address);
    // For channel 3 of a recorder at address A, local log-in gives channelKey(A, 3), while
    // platform log-in gives A itself.
    if (isRecorderKind(device->kind) && g_loginType != LoginType::Platform && device->channel > 0)
        return channelKey(address, device->channel);
    return address;
}

int MainviewDeviceList::updateDeviceItem(LiveDevice *device)
{
    if (!device)
        return -1;
    // A call from another thread is queued to the widget's thread and returns 0 at once. The
    // caller never sees -2, and the record must still exist when the queued call runs.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
                this, [this, device] { updateDeviceItem(device); }, Qt::QueuedConnection);
        return 0;
    }
    // First the playback windows hear what the live view now does with it.
    if (m_registry)
        m_registry->announceBusyState(device);
    DeviceTreeItem *item = m_deviceItems.value(itemKey(device), nullptr);
    if (!item)
        return -2;
    // Whether the item is a recorder is decided from the item's own record, not from the record
    // passed in.
    const bool recorderItem = isRecorderRecord(item->node()->record);
    setItemIcon(item, DeviceIcons::forItem(device, recorderItem));
    // When a recorder goes offline, every channel item it has turns Offline and the channel state
    // bytes are cleared, within the size of the array.
    if (recorderItem && device->state == DeviceState::Offline) {
        const QString address = QString::fromUtf8(device->address);
        for (int n = 1; n <= device->channelCount; ++n)
            setItemIcon(m_deviceItems.value(channelKey(address, n), nullptr), DeviceIcon::Offline);
        std::memset(device->channelStates, 0, qMin<size_t>(37, sizeof device->channelStates));
    }
    return 0;
}

int MainviewDeviceList::updateChannelIcons(LiveDevice *recorder)
{
    if (!recorder || !isRecorderKind(recorder->kind))
        return -1;
    // A channel record gives 0 and changes nothing.
    if (recorder->channel > 0 || !m_registry)
        return 0;
    const QString address = QString::fromUtf8(recorder->address);
    for (int n = 1; n <= recorder->channelCount; ++n) {
        const QString key = channelKey(address, n);
        LiveDevice *channel = m_registry->findDevice(key);
        if (!channel)
            continue;
        DeviceTreeItem *item = m_deviceItems.value(key, nullptr);
        // The loop stops at the first channel item that is missing, so the channels after it keep
        // their old icons.
        if (!item)
            return -2;
        setItemIcon(item, DeviceIcons::forChannel(channel));
    }
    return 0;
}

int MainviewDeviceList::selectDeviceItem(const LiveDevice *device)
{
    QTreeView *tree = ui->m_treeDevlist;
    if (!device) {
        tree->clearSelection();
        return -1;
    }
    DeviceTreeItem *group = m_groupItems.value(QString::fromUtf8(device->group), nullptr);
    // A group with no item gives 0 and leaves the selection as it was.
    if (!group)
        return 0;
    // Only the group's direct children are compared with the address. Under platform log-in the
    // address is first passed through channelDeviceName.
    const QString address = g_loginType == LoginType::Platform ? channelDeviceName(device->address)
                                                               : QString::fromUtf8(device->address);
    for (int row = 0; row < group->rowCount(); ++row) {
        QStandardItem *item = group->child(row);
        const DeviceNode *node = DeviceTreeItem::nodeOf(item);
        if (!node || !node->record || QString::fromUtf8(node->record->address) != address)
            continue;
        QStandardItem *current = item;
        if (isRecorderRecord(node->record)) {
            // For a recorder's item, row channel-1 is chosen. With channel 0, child(-1) is null,
            // so the recorder item itself becomes current.
            if (QStandardItem *channel = item->child(device->channel - 1))
                current = channel;
        }
        tree->setCurrentIndex(current->index());
        return 0;
    }
    return 0;
}

void MainviewDeviceList::setTreeEnabled(bool enabled)
{
    ui->m_treeDevlist->setEnabled(enabled);
}

bool MainviewDeviceList::isStreamShown(LiveDevice *device) const
{
    // Each slot's shown flag is read under that slot's own lock. The first shown slot answers
    // true.
    for (StreamSlot &slot : device->streams) {
        QMutexLocker lock(&slot.lock);
        if (slot.shown)
            return true;
    }
    return false;
}

int MainviewDeviceList::playChannel(LiveDevice *device)
{
    if (!device || isStreamShown(device))
        return -1;
    // -1 is also returned when there is no page or no grid.
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    return grid ? grid->playChannel(device) : -1;
}

int MainviewDeviceList::playInCell(LiveDevice *device, int cellIndex)
{
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    if (!grid || !device)
        return 0;
    // cellIndex only chooses which cell is stopped. Where the stream opens is decided by
    // grid->playChannel. The result is always 0.
    VideoForm *cell = grid->cell(cellIndex);
    if (cell && cell->isBound())
        cell->stopPlay();
    if (!isStreamShown(device))
        grid->playChannel(device);
    return 0;
}

void MainviewDeviceList::playDefaultGroup()
{
    DeviceTreeItem *group = m_groupItems.value(QString::fromLatin1(kDefaultGroupName), nullptr);
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    if (!group || !grid)
        return;
    int cellIndex = 0;
    // Cells fill from 0 in row order, and offline records take no cell. With 4 cells, an online
    // camera followed by a recorder whose channels 1 to 5 are online, the camera takes cell 0 and
    // channels 1 to 3 take cells 1 to 3.
    for (int row = 0; row < group->rowCount() && cellIndex < grid->cellCount(); ++row) {
        const DeviceNode *node = DeviceTreeItem::nodeOf(group->child(row));
        LiveDevice *device = node ? node->record : nullptr;
        if (!device)
            continue;
        if (!isRecorderKind(device->kind)) {
            if (device->state == DeviceState::Online)
                playInCell(device, cellIndex++);
            continue;
        }
        if (!m_registry)
            continue;
        const QString address = QString::fromUtf8(device->address);
        for (int n = 1; n <= device->channelCount && cellIndex < grid->cellCount(); ++n) {
            LiveDevice *channel = m_registry->findDevice(channelKey(address, n));
            if (channel && channel->state == DeviceState::Online)
                playInCell(channel, cellIndex++);
        }
    }
    // The play-all flag is set even when nothing could be played.
    group->node()->playFlag = 1;
}

void MainviewDeviceList::resetEmptiedGroups(const DeviceConfig *const *devices, int count)
{
    if (!devices || count < 0)
        return;
    for (DeviceTreeItem *group : m_groupItems) {
        DeviceNode *node = group->node();
        // With exactly one group and a count equal to its row count, the flags are cleared without
        // comparing addresses. For example, one group with 3 rows and count 3 is cleared at once.
        if (m_groupItems.size() == 1 && count == group->rowCount()) {
            node->recordFlag = node->playFlag = 0;
            return;
        }
        int matching = 0;
        for (int row = 0; row < group->rowCount(); ++row) {
            const DeviceNode *child = DeviceTreeItem::nodeOf(group->child(row));
            if (!child || !child->record)
                continue;
            for (int i = 0; i < count; ++i) {
                if (devices[i] && std::strcmp(devices[i]->address, child->record->address) == 0) {
                    ++matching;
                    break;
                }
            }
        }
        // A group is reset when every row's address appears among the devices. A group with no
        // rows always matches (0 == 0) and is reset.
        if (matching == group->rowCount())
            node->recordFlag = node->playFlag = 0;
    }
}

int MainviewDeviceList::storeGroup(const QString &name, int recordFlag, int playFlag)
{
    // Without a registry or a store, nothing is stored and 0 is returned, just as for an unknown
    // group.
    if (!m_registry || !m_store)
        return 0;
    DeviceGroup group;
    // Only groups the registry holds are stored: the row is updated by its
    // own id, never inserted anew.
    if (!m_registry->findGroup(name, &group))
        return 0;
    group.record = recordFlag;
    group.video = playFlag;
    const int result = m_store->saveGroup(QByteArray(g_loginUser), &group);
    if (result != 0)
        writeLog(0, "cms_db_saveGroups return error code=%d,", result);
    return result;
}

void MainviewDeviceList::saveGroupFlags()
{
    // storeGroup's results are not checked here, and a failure is only logged by storeGroup.
    for (auto it = m_groupItems.cbegin(); it != m_groupItems.cend(); ++it) {
        const DeviceNode *node = it.value()->node();
        if (node)
            storeGroup(it.key(), node->recordFlag, node->playFlag);
    }
}

void MainviewDeviceList::clearPlayAllFlags()
{
    for (auto it = m_groupItems.cbegin(); it != m_groupItems.cend(); ++it) {
        DeviceNode *node = it.value()->node();
        node->playFlag = 0;
        storeGroup(it.key(), node->recordFlag, 0);
    }
}

void MainviewDeviceList::skinPtzButton()
{
    const QString image
            = m_ptzPanelOpen ? QStringLiteral("dl_btnDown.png") : QStringLiteral("dl_btnUp.png");
    setPushButtonStyle(ui->m_btnPTZ, SkinPtz, image, image, image);
}

void MainviewDeviceList::layoutWidgets()
{
    const int h = height();
    // With a height of 700, the tree ends at 660 when the panel is closed (40 left for the button)
    // and at 260 when it is open.
    const int bottom = m_ptzPanelOpen ? h - 440 : h - 40;
    ui->m_ledtSearch->setGeometry(0, 2, kWidth, 20);
    ui->m_treeDevlist->setGeometry(0, 23, kWidth, bottom - 23);
    ui->m_btnPTZ->setGeometry(0, bottom, kWidth, kPtzButtonHeight);
    // The arrow is skinned again on each layout so it follows m_ptzPanelOpen.
    skinPtzButton();
    if (m_ptzPanelOpen) {
        m_ptzPanel->setGeometry(0, bottom + kPtzButtonHeight, kWidth, kPtzPanelHeight);
        m_ptzPanel->show();
    } else {
        m_ptzPanel->hide();
    }
}

int MainviewDeviceList::getMainView(MainView **out) const
{
    if (out)
        *out = m_page;
    return 0;
}

LiveDevice *MainviewDeviceList::findRecord(const QString &key) const
{
    return m_registry ? m_registry->findDevice(key) : nullptr;
}

void MainviewDeviceList::SearchEditFilter()
{
    const QString text = ui->m_ledtSearch->text();
    // Empty text, or no registry, changes nothing.
    if (text.isEmpty() || !m_registry)
        return;
    QList<DeviceGroup *> groups;
    m_registry->getGroups(&groups);
    for (const DeviceGroup *group : groups) {
        DeviceTreeItem *item = m_groupItems.value(QString::fromUtf8(group->name), nullptr);
        if (!item)
            continue;
        // The first direct child of each group whose address contains the text (case-sensitive)
        // becomes current. A later group's match replaces an earlier one, so the last group with a
        // match wins.
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row);
            const DeviceNode *node = DeviceTreeItem::nodeOf(child);
            if (node && node->record && QString::fromUtf8(node->record->address).contains(text)) {
                ui->m_treeDevlist->setCurrentIndex(child->index());
                break;
            }
        }
    }
}

void MainviewDeviceList::on_m_treeDevlist_clicked(const QModelIndex &index)
{
    const DeviceNode *node = DeviceTreeItem::nodeOf(index);
    // Only device items move the grid's selection, and the grid cell that shows the record is
    // selected.
    if (!node || node->type != DeviceNode::TypeDevice || !m_page)
        return;
    m_page->videoWidget()->selectChannelCell(node->record);
}

void MainviewDeviceList::on_m_treeDevlist_doubleClicked(const QModelIndex &index)
{
    const DeviceNode *node = DeviceTreeItem::nodeOf(index);
    if (!node || node->type != DeviceNode::TypeDevice || !node->record)
        return;
    LiveDevice *device = node->record;
    // Recorder items and offline records are not played. Cameras and channel items are.
    if (isRecorderRecord(device) || device->state == DeviceState::Offline)
        return;
    playChannel(device);
}

void MainviewDeviceList::on_m_btnPTZ_clicked()
{
    // The flag flips on every click. The preset request and the relayout run only when the grid's
    // selected cell is bound to a device.
    m_ptzPanelOpen = !m_ptzPanelOpen;
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    VideoForm *cell = nullptr;
    if (grid)
        grid->getSelectedCell(&cell, nullptr);
    if (!cell || !cell->isBound())
        return;
    LiveDevice *device = nullptr;
    cell->getDevice(&device);
    if (g_clientCore && g_clientCore->ptzControl() && device) {
        const int result = g_clientCore->ptzControl()->sendXmlCmd(
                device, "<xml>\n<cmd>GetPresetList</cmd>\n</xml>");
        // A failed preset request is only logged, and the panel still opens on preset page 1.
        if (result != 0)
            writeLog(0, "ptzControlEx return error code=%d,", result);
    }
    static_cast<MainviewPTZWidget *>(m_ptzPanel)->showPresetPage(1);
    layoutWidgets();
}
