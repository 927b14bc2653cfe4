// The left column of the live-view page: a search field, the device tree
// (root, groups, devices, recorder channels, each with a state icon), the
// PTZ button and the PTZ panel below it. Cameras and channels are opened
// into the grid from here by double-click or drag.
//
// GUI thread only; updateDeviceItem called from another thread is carried
// over to the GUI thread.
#pragma once

#include "liveview/DeviceIcons.h"

#include <QIcon>
#include <QMap>
#include <QWidget>
#include <memory>

namespace Ui {
class MainviewDeviceList;
}
struct DeviceConfig;
struct LiveDevice;
class DeviceManager;
class DeviceStore;
class DeviceTreeItem;
class MainView;
class QAction;
class QLineEdit;
class QMenu;
class QPoint;
class QModelIndex;
class QNvrWebMessageBox;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

class MainviewDeviceList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 217;

    // registry, store: null takes the client core's registry and the
    // client's database.
    explicit MainviewDeviceList(MainView *page,
                                DeviceManager *registry = nullptr,
                                DeviceStore *store = nullptr);
    ~MainviewDeviceList() override;

    // 0; -1 empty name; -2 the group has an item already.
    int addGroupItem(const QString &name);
    // 0; -1 null; -2 no item for the record's group.
    int addDeviceItem(LiveDevice *device);
    void addChannelItems(LiveDevice *recorder);
    // 0; -1 null; -2 no group item; -3 no item for the record.
    int removeDeviceItem(LiveDevice *device);
    // 0; -1 empty; -2 no such group item.
    int removeGroupItem(const QString &name);
    // 0, or -1 when no item has the record's address.
    int renameDeviceItem(LiveDevice *device);
    // 0; -1 null; -2 no item.
    int updateDeviceItem(LiveDevice *device);
    // 0; -1 not a recorder kind; -2 a channel item missing.
    int updateChannelIcons(LiveDevice *recorder);
    // 0; -1 for null (the selection is cleared).
    int selectDeviceItem(const LiveDevice *device);
    void setTreeEnabled(bool enabled);
    // 0; -1 null or one of its streams is shown already.
    int playChannel(LiveDevice *device);
    int playInCell(LiveDevice *device, int cellIndex);
    void playDefaultGroup();
    void resetEmptiedGroups(const DeviceConfig *const *devices, int count);
    // Stores every group's play-all and record-all flags.
    void saveGroupFlags();
    // Clears every group's play-all flag and stores the groups.
    void clearPlayAllFlags();
    void layoutWidgets();
    int getMainView(MainView **out) const;

    // The item-map key of a record: its address, or "%1-CH-%2" for a
    // recorder channel under local log-in.
    static QString itemKey(const LiveDevice *device);

    QStandardItemModel *model() const { return m_model; }
    QTreeView *treeView() const;
    QLineEdit *searchEdit() const;
    QWidget *ptzButton() const;
    QWidget *ptzPanel() const { return m_ptzPanel; }
    bool isPtzPanelOpen() const { return m_ptzPanelOpen; }
    QStandardItem *rootItem() const;
    QStandardItem *groupItem(const QString &name) const;
    QStandardItem *deviceItem(const QString &key) const;

    // Context menus (MainviewDeviceList_Menus.cpp). menuFor prepares and
    // returns the menu an item gets (null for none); the right click shows
    // it at the cursor.
    QMenu *menuFor(const QModelIndex &index);
    QMenu *rootMenu() const { return m_rootMenu; }
    QMenu *groupMenu() const { return m_groupMenu; }
    QMenu *deviceMenu() const { return m_deviceMenu; }
    // Receiver of the menus' events 1008 and 1014; null: the main window.
    static void setEventReceiver(QObject *receiver);

public slots:
    void SearchEditFilter();
    void FinishEdit();
    void onMenuAddGroup();
    void onMenuAllPlay();
    void onMenuAllRecord();
    void onMenuDelGroup();
    void onMenuAscOrder();
    void onMenuDesOrder();
    void onMenuDevDel();
    void onMenuDevRemote();
    void onMenuDevReboot();
    void onMenuDevRestore();
    void onMenuDevAllPlay();

private slots:
    void on_m_treeDevlist_clicked(const QModelIndex &index);
    void on_m_treeDevlist_doubleClicked(const QModelIndex &index);
    void on_m_btnPTZ_clicked();
    void on_m_treeDevlist_customContextMenuRequested(const QPoint &pos);

private:
    // The PTZ button's arrow: down while the panel is open, up otherwise.
    void skinPtzButton();
    void buildTree();
    // The record's item appended to its group's, unsorted; its group item,
    // or null when the group has none.
    DeviceTreeItem *appendDeviceItem(LiveDevice *device);
    void setItemIcon(QStandardItem *item, DeviceIcon icon);
    // The group's two flags into its row: 0, or the store's failure (logged).
    int storeGroup(const QString &name, int recordFlag, int playFlag);
    // Says what the store refused (text), and why when the database is in
    // use by another program (result: the store's).
    void tellStoreRefused(const QString &text, int result);
    LiveDevice *findRecord(const QString &key) const;
    bool isStreamShown(LiveDevice *device) const;
    void buildMenus();
    // The tree's current item's node and group item (for group actions).
    DeviceTreeItem *currentGroupItem() const;
    LiveDevice *currentRecord() const;

    QMap<QString, DeviceTreeItem *> m_groupItems;  // by group name
    QMap<QString, DeviceTreeItem *> m_deviceItems; // by item key
    QMap<DeviceIcon, QIcon> m_icons;
    std::unique_ptr<Ui::MainviewDeviceList> ui;
    MainView *m_page = nullptr;          // the parent
    DeviceManager *m_registry = nullptr; // not owned
    DeviceStore *m_store = nullptr;      // not owned
    bool m_ptzPanelOpen = false;
    QWidget *m_ptzPanel = nullptr;             // owned (child)
    QNvrWebMessageBox *m_messageBox = nullptr; // owned (child)
    QStandardItemModel *m_model = nullptr;     // owned by the tree
    DeviceTreeItem *m_root = nullptr;          // owned by the model
    QMenu *m_rootMenu = nullptr;               // owned (child)
    QMenu *m_groupMenu = nullptr;              // owned (child)
    QMenu *m_deviceMenu = nullptr;             // owned (child)
    QAction *m_actAllPlay = nullptr;
    QAction *m_actAllRecord = nullptr;
    QStandardItem *m_pendingGroup = nullptr; // a new group being named; owned by the model
};
