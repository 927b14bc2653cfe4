// The device list's context menus: groups (add, name, delete, play all,
// schedule-record all, sort) and devices (delete, configure, reboot, reset;
// under platform log-in play a whole recorder). Deleting, rebooting and
// resetting ask first. GUI thread only.
#include "common/FixedText.h"
#include "liveview/MainviewDeviceList.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "common/GroupName.h"
#include "common/LogWriter.h"
#include "common/StoreResult.h"
#include "common/SystemUtils.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/EventPayloads.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "liveview/DeviceListMenuHooks.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/FeatureRegistry.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "nvrconfig/CNVRConfig.h"
#include "store/CmsDb.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>

#include <cstring>
#include <vector>

namespace {

// When this is set by setEventReceiver, it takes the place of the hooks' main window.
QObject *g_eventReceiver = nullptr; // GUI thread only
DeviceListMenuHooks g_hooks;        // GUI thread only

QObject *eventReceiver()
{
    if (g_eventReceiver)
        return g_eventReceiver;
    // With neither receiver set this returns null, and sendToMainWindow then drops the event.
    return g_hooks.mainWindow ? g_hooks.mainWindow() : nullptr;
}

void sendToMainWindow(KorvaneEvent &&event)
{
    // sendEvent delivers synchronously, so the receiver has handled the stack-held event before
    // this returns.
    if (QObject *receiver = eventReceiver())
        QCoreApplication::sendEvent(receiver, &event);
}

// The row the store deletes a device by.
DeviceRow deviceRowOf(const LiveDevice *d)
{
    // The row starts value-initialized, so every field not copied below is zero.
    DeviceRow row{};
    row.id = d->dbId;
    copyToField(row.name, d->name);
    row.type = kindCode(d->kind);
    copyToField(row.ip, d->address);
    copyToField(row.sn, d->serialNumber);
    copyToField(row.user, d->user);
    copyToField(row.pwd, d->password);
    copyToField(row.dev_group, d->group);
    row.status = 0;
    return row;
}

// The device as the list shows it: its name, else its address.
QString shownName(const LiveDevice *d)
{
    // strnlen bounds each length by its buffer, so a field that fills its buffer without a
    // terminator is still read within it.
    const QString name = QString::fromUtf8(d->name, int(strnlen(d->name, sizeof d->name)));
    return name.isEmpty()
                   ? QString::fromUtf8(d->address, int(strnlen(d->address, sizeof d->address)))
                   : name;
}

// This returns the smallest grid layout that holds the count. For example, 10 gives 16, 0 gives 1,
// and 50 or any count above 64 gives 64.
int layoutForChannels(int count)
{
    for (int layout : {1, 4, 6, 9, 16, 25, 36, 49}) {
        if (count <= layout)
            return layout;
    }
    return 64;
}

} // namespace

void setDeviceListMenuHooks(const DeviceListMenuHooks &hooks)
{
    g_hooks = hooks;
}

const DeviceListMenuHooks &deviceListMenuHooks()
{
    return g_hooks;
}

void MainviewDeviceList::setEventReceiver(QObject *receiver)
{
    g_eventReceiver = receiver;
}

void MainviewDeviceList::buildMenus()
{
    // The entries depend on the log-in type at build time. Under platform log-in the root menu
    // stays empty, the group menu only plays and sorts, the device menu only plays a whole
    // recorder, and m_actAllRecord stays null.
    const bool local = g_loginType != LoginType::Platform;
    m_rootMenu = new QMenu(this);
    m_groupMenu = new QMenu(this);
    m_deviceMenu = new QMenu(this);
    auto add = [this](QMenu *menu, const QString &text, void (MainviewDeviceList::*slot)()) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    if (local)
        add(m_rootMenu, tr("Add group"), &MainviewDeviceList::onMenuAddGroup);
    m_actAllPlay
            = add(m_groupMenu, tr("Open all video preview"), &MainviewDeviceList::onMenuAllPlay);
    if (local) {
        m_actAllRecord = add(
                m_groupMenu, tr("Open all video record"), &MainviewDeviceList::onMenuAllRecord);
        add(m_groupMenu, tr("Delete the group"), &MainviewDeviceList::onMenuDelGroup);
    }
    add(m_groupMenu, tr("Ascending sort"), &MainviewDeviceList::onMenuAscOrder);
    add(m_groupMenu, tr("Descending sort"), &MainviewDeviceList::onMenuDesOrder);
    if (local) {
        add(m_deviceMenu, tr("Delete device"), &MainviewDeviceList::onMenuDevDel);
        add(m_deviceMenu, tr("Remote configuration"), &MainviewDeviceList::onMenuDevRemote);
        add(m_deviceMenu, tr("Reboot device"), &MainviewDeviceList::onMenuDevReboot);
        add(m_deviceMenu, tr("Restore factory"), &MainviewDeviceList::onMenuDevRestore);
    } else {
        add(m_deviceMenu, tr("Open all video preview"), &MainviewDeviceList::onMenuDevAllPlay);
    }
}

QMenu *MainviewDeviceList::menuFor(const QModelIndex &index)
{
    DeviceNode *node = DeviceTreeItem::nodeOf(index);
    if (!node)
        return nullptr;
    switch (node->type) {
    case DeviceNode::TypeRoot:
        return m_rootMenu;
    case DeviceNode::TypeGroup: {
        const QStandardItem *item = m_model->itemFromIndex(index);
        // An empty group's record-all flag is reset before the labels are chosen, so it offers
        // "Open".
        if (item && item->rowCount() == 0)
            node->recordFlag = 0;
        m_actAllPlay->setText(node->playFlag ? tr("Close all video preview")
                                             : tr("Open all video preview"));
        if (m_actAllRecord)
            m_actAllRecord->setText(node->recordFlag ? tr("Close all video record")
                                                     : tr("Open all video record"));
        return m_groupMenu;
    }
    case DeviceNode::TypeDevice: {
        const LiveDevice *d = node->record;
        if (!d)
            return nullptr;
        const bool recorderItem = isRecorderKind(d->kind) && d->channel == 0;
        const bool channelItem = isRecorderKind(d->kind) && d->channel > 0;
        // Under platform log-in only recorder items get a menu. Under local log-in every device
        // item except channels does.
        if (g_loginType == LoginType::Platform)
            return recorderItem ? m_deviceMenu : nullptr;
        return channelItem ? nullptr : m_deviceMenu;
    }
    default:
        return nullptr;
    }
}

void MainviewDeviceList::on_m_treeDevlist_customContextMenuRequested(const QPoint &pos)
{
    const QModelIndex index = treeView()->indexAt(pos);
    // The clicked item becomes current first, because the menu slots act on the current index
    // through currentGroupItem and currentRecord.
    if (index.isValid())
        treeView()->setCurrentIndex(index);
    QMenu *menu = menuFor(index);
    // A menu with no actions, such as the root menu under platform log-in, is not shown.
    if (menu && !menu->actions().isEmpty())
        menu->popup(QCursor::pos());
}

DeviceTreeItem *MainviewDeviceList::currentGroupItem() const
{
    const QModelIndex index = treeView()->currentIndex();
    const DeviceNode *node = DeviceTreeItem::nodeOf(index);
    if (!node || node->type != DeviceNode::TypeGroup)
        return nullptr;
    return static_cast<DeviceTreeItem *>(m_model->itemFromIndex(index));
}

LiveDevice *MainviewDeviceList::currentRecord() const
{
    const DeviceNode *node = DeviceTreeItem::nodeOf(treeView()->currentIndex());
    return node && node->type == DeviceNode::TypeDevice ? node->record : nullptr;
}

void MainviewDeviceList::onMenuAddGroup()
{
    const QString name = tr("NewGroupName");
    // Only one new group can be pending at a time. Its placeholder is a plain QStandardItem with
    // no node and no map entry.
    if (m_groupItems.contains(name) || m_pendingGroup)
        return;
    auto *item = new QStandardItem(m_icons.value(DeviceIcon::Group), name);
    item->setEditable(true);
    m_root->appendRow(item);
    m_pendingGroup = item;
    QTreeView *tree = treeView();
    tree->setCurrentIndex(item->index());
    auto *editor = new QLineEdit(name, this);
    editor->setSelection(0, 12);
    tree->setIndexWidget(item->index(), editor);
    // Typing goes to the name at once: with the tree keeping the focus its
    // first key would go to the tree and be lost to the name.
    editor->setFocus(Qt::OtherFocusReason);
    // editingFinished fires on Enter and again when the editor loses focus.
    connect(editor, &QLineEdit::editingFinished, this, &MainviewDeviceList::FinishEdit);
}

void MainviewDeviceList::FinishEdit()
{
    QStandardItem *item = m_pendingGroup;
    // The second editingFinished finds m_pendingGroup cleared below and returns here.
    if (!item)
        return;
    QTreeView *tree = treeView();
    auto *editor = qobject_cast<QLineEdit *>(tree->indexWidget(item->index()));
    if (!editor)
        return;
    const QString name = editor->text().trimmed();
    tree->setIndexWidget(item->index(), nullptr); // deleted later by the view
    m_pendingGroup = nullptr;
    auto removeItem = [this, item] { m_root->removeRow(item->row()); };
    // An empty name or the unchanged placeholder name drops the item.
    if (name.isEmpty() || name == tr("NewGroupName")) {
        removeItem();
        return;
    }
    // A name the registry already holds is refused with a hint, and the item is dropped.
    if (m_registry && m_registry->findGroup(name, nullptr)) {
        m_messageBox->setTitle(tr("Hint"));
        m_messageBox->setMessage(tr("The group has been added!"));
        m_messageBox->setCancelVisible(false);
        m_messageBox->show();
        removeItem();
        return;
    }
    DeviceGroup group{};
    copyToField(group.name, name.toUtf8().constData());
    // Without a store, or when saveGroup fails, the placeholder stays in the tree with the typed
    // name but gets no entry in m_groupItems.
    if (!m_store || m_store->saveGroup(QByteArray(g_loginUser), &group) != 0) {
        item->setText(name);
        return;
    }
    // The stored group takes the pending item's place as a group item.
    removeItem();
    // addGroupItem makes a DeviceTreeItem with a node and a map entry. Then the registry and the
    // playback hook learn of the group.
    addGroupItem(name);
    if (DeviceTreeItem *added = m_groupItems.value(name, nullptr))
        tree->setCurrentIndex(added->index());
    if (m_registry)
        m_registry->addGroup(group);
    if (g_hooks.playbackAddGroup)
        g_hooks.playbackAddGroup(group);
}

void MainviewDeviceList::onMenuAllPlay()
{
    DeviceTreeItem *groupItem = currentGroupItem();
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    if (!groupItem || !grid)
        return;
    DeviceNode *node = groupItem->node();
    grid->stopAllCells();
    // The flag decides the direction. Closing stops the cells and clears the play status, while
    // opening fills cells from 0 with online cameras and online recorder channels, as
    // playDefaultGroup does.
    if (node->playFlag) {
        grid->stopAllCells();
        grid->clearPlayStatus(1);
        node->playFlag = 0;
        m_actAllPlay->setText(tr("Open all video preview"));
    } else {
        int i = 0;
        for (int row = 0; row < groupItem->rowCount() && i < grid->cellCount(); ++row) {
            const DeviceNode *child = DeviceTreeItem::nodeOf(groupItem->child(row));
            LiveDevice *d = child ? child->record : nullptr;
            if (!d)
                continue;
            if (!isRecorderKind(d->kind)) {
                if (d->state == DeviceState::Online)
                    playInCell(d, i++);
                continue;
            }
            // With no registry, recorders add no channels.
            for (int n = 1; n <= d->channelCount && i < grid->cellCount() && m_registry; ++n) {
                LiveDevice *channel
                        = m_registry->findDevice(channelKey(QString::fromUtf8(d->address), n));
                if (channel && channel->state == DeviceState::Online)
                    playInCell(channel, i++);
            }
        }
        node->playFlag = 1;
        m_actAllPlay->setText(tr("Close all video preview"));
    }
    // The flags are stored under the node's stored name, which findGroup and m_groupItems use, and
    // not under the shown text.
    const int stored = storeGroup(QString::fromUtf8(node->name), node->recordFlag, node->playFlag);
    if (stored != 0)
        tellStoreRefused(tr("The group's setting could not be saved."), stored);
    grid->markPlayStatusChanged();
}

void MainviewDeviceList::onMenuAllRecord()
{
    DeviceTreeItem *groupItem = currentGroupItem();
    if (!groupItem)
        return;
    DeviceNode *node = groupItem->node();
    if (!node->recordFlag) {
        // Starting sends the group name with 1, and stopping sends a bare event. The flag flips
        // even when no receiver exists to take the event.
        sendToMainWindow(KorvaneEvent(EVENT_GROUP_RECORD, QByteArray(node->name), 1));
        node->recordFlag = 1;
        if (m_actAllRecord)
            m_actAllRecord->setText(tr("Close all video record"));
    } else {
        sendToMainWindow(KorvaneEvent(EVENT_GROUP_RECORD));
        node->recordFlag = 0;
        if (m_actAllRecord)
            m_actAllRecord->setText(tr("Open all video record"));
    }
    const int stored = storeGroup(QString::fromUtf8(node->name), node->recordFlag, node->playFlag);
    if (stored != 0)
        tellStoreRefused(tr("The group's setting could not be saved."), stored);
}

void MainviewDeviceList::onMenuDelGroup()
{
    DeviceTreeItem *groupItem = currentGroupItem();
    if (!groupItem)
        return;
    DeviceNode *node = groupItem->node();
    const QString name = QString::fromUtf8(node->name); // the stored name
    const bool keptGroup = isDefaultGroup(name);        // emptied, never deleted
    // copies and rows are filled in step, so index i in both belongs to the same device.
    std::vector<DeviceConfig> copies;
    std::vector<DeviceRow> rows;
    for (int row = 0; row < groupItem->rowCount(); ++row) {
        const DeviceNode *child = DeviceTreeItem::nodeOf(groupItem->child(row));
        if (!child || !child->record)
            continue;
        copies.push_back(child->record->config());
        rows.push_back(deviceRowOf(child->record));
    }
    // An empty default group only has its flags reset, and no question is asked.
    if (keptGroup && rows.empty()) { // nothing to delete, nothing to ask
        node->recordFlag = 0;
        node->playFlag = 0;
        return;
    }
    const QString question
            = keptGroup ? tr("Delete every device of the group %1 from the client? Their live "
                             "view and recording stop.")
                        : tr("Delete the group %1 and its devices from the client? Their live "
                             "view and recording stop.");
    // Declining leaves the flags and the tree unchanged.
    if (!askConfigQuestion(this, tr("Hint"), question.arg(shownGroupName(name))))
        return;
    node->recordFlag = 0;
    node->playFlag = 0;
    if (!rows.empty()) {
        const int result = cms_db_deleteDevice(g_loginUser, rows.data(), int(rows.size()));
        // A failure of the whole call is reported before any per-row result is read, and nothing
        // leaves the client.
        if (result != 0) {
            tellStoreRefused(tr("The devices could not be deleted from the client."), result);
            return;
        }
        // Only the devices whose rows are gone leave the client.
        std::vector<DeviceConfig> deleted;
        int refused = 0;
        // A row whose storeResult is 0 was deleted. refused keeps the last nonzero result.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].storeResult == 0)
                deleted.push_back(copies[i]);
            else
                refused = rows[i].storeResult;
        }
        if (!deleted.empty()) {
            // Only the devices actually deleted are announced and returned to the search list. Any
            // refusal stops the method before the group itself is touched.
            sendToMainWindow(KorvaneEvent(
                    EVENT_DEVICES_DELETED, EventDevices(deleted), int(deleted.size())));
            if (g_hooks.returnDevicesToSearchList)
                g_hooks.returnDevicesToSearchList(deleted.data(), int(deleted.size()));
        }
        if (refused != 0) {
            tellStoreRefused(tr("The devices could not be deleted from the client."), refused);
            return;
        }
    }
    // The default group keeps its row and its item.
    if (isDefaultGroup(name))
        return;
    const int groupResult = cms_db_deleteGroup(g_loginUser, name.toUtf8().constData());
    if (groupResult != 0) {
        tellStoreRefused(tr("The group %1 could not be deleted.").arg(shownGroupName(name)),
                         groupResult);
        return;
    }
    // The item, the registry entry and the playback copy go only after the store has deleted the
    // group.
    removeGroupItem(name);
    if (m_registry)
        m_registry->removeGroup(name);
    if (g_hooks.playbackDeleteGroup)
        g_hooks.playbackDeleteGroup(name);
}

void MainviewDeviceList::tellStoreRefused(const QString &text, int result)
{
    writeLog(0, "device list: store refused, ret=%d", result);
    m_messageBox->setTitle(tr("Hint"));
    m_messageBox->setMessage(storeRefusalText(text, result));
    m_messageBox->setCancelVisible(false);
    m_messageBox->show();
}

void MainviewDeviceList::onMenuAscOrder()
{
    // The sort applies to the whole model by kSortRole, and items without a key are included.
    m_model->sort(0, Qt::AscendingOrder);
}

void MainviewDeviceList::onMenuDesOrder()
{
    m_model->sort(0, Qt::DescendingOrder);
}

void MainviewDeviceList::onMenuDevDel()
{
    LiveDevice *record = currentRecord();
    if (!record
        || !askConfigQuestion(this,
                              tr("Hint"),
                              tr("Delete the device %1 from the client? Its live view and "
                                 "recording stop.")
                                      .arg(shownName(record))))
        return;
    DeviceRow row = deviceRowOf(record);
    const int result = cms_db_deleteDevice(g_loginUser, &row, 1);
    // A failure of the call is reported in preference to the row's own result.
    if (result != 0 || row.storeResult != 0) {
        tellStoreRefused(tr("The devices could not be deleted from the client."),
                         result != 0 ? result : row.storeResult);
        return;
    }
    // This method leaves the tree item in place and only announces the deletion.
    DeviceConfig copy = record->config();
    if (g_hooks.returnDevicesToSearchList)
        g_hooks.returnDevicesToSearchList(&copy, 1);
    sendToMainWindow(KorvaneEvent(EVENT_DEVICES_DELETED, EventDevices{copy}, 1));
}

void MainviewDeviceList::onMenuDevRemote()
{
    LiveDevice *record = currentRecord();
    if (!record)
        return;
    // Every way this ends without a dialog is said.
    auto hint = [this](const QString &text) {
        m_messageBox->setTitle(tr("Hint"));
        m_messageBox->setMessage(text);
        m_messageBox->setCancelVisible(false);
        m_messageBox->show();
    };
    if (record->kind == DeviceKind::SingleByAddress) {
        if (record->loginHandle <= 0 || record->state != DeviceState::Online) {
            hint(tr("The device is not logged in"));
            return;
        }
        // The device's reply 300 opens the remote configuration dialog.
        if (!zentrikApi().getConfig
            || zentrikApi().getConfig(record->loginHandle, 300, 0, nullptr, 0, nullptr) < 0)
            hint(tr("The device is not logged in"));
        return;
    }
    if (record->kind != DeviceKind::RecorderByAddress) {
        // Video servers, decoders and devices reached by cloud identifier.
        hint(tr("This device has no settings pages here"));
        return;
    }
    if (!m_registry)
        return;
    // The recorder is looked up by the record's address, so a recorder item finds its own record.
    LiveDevice *recorder = m_registry->findDevice(QString::fromUtf8(record->address));
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    CNVRConfig *dialog = grid ? grid->nvrDialog() : nullptr;
    if (!recorder || !dialog)
        return;
    dialog->setCurrentDevice(recorder, 1);
    dialog->setCurrentCategory(-1);
    dialog->selectCategory(0);
    int screenWidth = 0;
    int screenHeight = 0;
    getScreenSize(&screenWidth, &screenHeight);
    // The dialog is centred on the screen. On a 1920 x 1080 screen an 800 x 600 dialog goes to
    // (560, 240). exec then blocks until it closes.
    dialog->move((screenWidth - dialog->width()) / 2, (screenHeight - dialog->height()) / 2);
    dialog->exec();
}

void MainviewDeviceList::onMenuDevReboot()
{
    LiveDevice *record = currentRecord();
    // The question is asked only when the library offers reboot.
    if (!record || !zentrikApi().reboot
        || !askConfigQuestion(this, tr("Hint"), tr("Reboot the device %1?").arg(shownName(record))))
        return;
    zentrikApi().reboot(record->loginHandle);
}

void MainviewDeviceList::onMenuDevRestore()
{
    LiveDevice *record = currentRecord();
    if (!record
        || !askConfigQuestion(this,
                              tr("Hint"),
                              tr("Restore the factory settings of the device %1 and reboot it?")
                                      .arg(shownName(record))))
        return;
    const ZentrikApi &api = zentrikApi();
    if (api.restoreDefaults)
        api.restoreDefaults(record->loginHandle);
    // The reboot follows the restore 100 ms later, and the GUI thread is blocked for that time.
    QThread::msleep(100);
    if (api.reboot)
        api.reboot(record->loginHandle);
}

void MainviewDeviceList::onMenuDevAllPlay()
{
    LiveDevice *recorder = currentRecord();
    MainviewVideoWidget *grid = m_page ? m_page->videoWidget() : nullptr;
    if (!recorder || !grid)
        return;
    grid->stopAllCells();
    grid->clearPlayStatus(1);
    const int count = recorder->channelCount;
    // The layout fits the channel count, so 8 channels give 9 cells. Offline channels take no
    // cell, so the channels after them move up.
    grid->setScreenNum(layoutForChannels(count));
    grid->relayoutCellOverlays();
    if (isRecorderKind(recorder->kind) && m_registry) {
        int i = 0;
        for (int n = 1; n <= count; ++n) {
            LiveDevice *channel
                    = m_registry->findDevice(channelKey(QString::fromUtf8(recorder->address), n));
            if (channel && channel->state == DeviceState::Online)
                playInCell(channel, i++);
        }
    }
    grid->markPlayStatusChanged();
}
