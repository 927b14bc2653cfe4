// The device list on the left of both playback windows: groups at the top
// level, their devices below, and one child per channel under a recorder.
// Every device or channel item carries its PlayerDevice and an icon for its
// state. The window feeds the tree through its signals (list changed, status
// changed, device removed, group added or deleted) and reads the clicked
// item's device back. GUI thread only.
#pragma once

#include "playback/PlayerDevice.h"

#include <QIcon>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

class QStandardItem;
class QStandardItemModel;

// Keeps every row that has children (groups, recorders with channels); the
// others pass when the filter text is a case-sensitive part of their text.
class MySortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MySortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

class DeviceTree : public QTreeView
{
    Q_OBJECT

public:
    enum Roles {
        ROLE_DEVICE = 257,       // the PlayerDevice pointer as a 64-bit number
        ROLE_SORT_ADDRESS = 258, // the IPv4 address as a host-order number
    };
    enum class StateIcon {
        Online,
        Offline,
        Group,
        Nvr,
        Recording,
        Playing,
        PlayingRecording,
        NvrWrongPassword,
        CameraWrongPassword
    };

    explicit DeviceTree(QWidget *parent = nullptr);
    ~DeviceTree() override;

    // The window's device list, walked by onDataChange (the window installs it).
    using DeviceSource = std::function<std::map<std::string, PlayerDevicePtr>()>;
    void setDeviceSource(DeviceSource source) { m_source = std::move(source); }

    void setFilterText(const QString &text);
    QVariant deviceData(const QModelIndex &viewIndex) const;
    PlayerDevice *deviceAt(const QModelIndex &viewIndex) const;
    void selectDevice(const PlayerDevicePtr &device);

    // The icon a device or channel shows for its own flags.
    static StateIcon stateIconOf(const PlayerDevice &device);
    // The icon of a recorder's channel: the recorder's log-in and on-line
    // state first, then the channel's own flags.
    static StateIcon channelIconOf(const PlayerDevice &recorder, const PlayerDevice &channel);
    // The address text as the sort role keeps it (all bits set when it is not
    // a dotted IPv4 address).
    static quint32 addressKey(const char *address);

    // Read access for the window and the tests.
    QStandardItemModel *sourceModel() const { return m_model; }
    MySortFilterProxyModel *proxyModel() const { return m_proxy; }
    QStandardItem *indexedItem(const std::string &key) const;
    size_t indexSize() const { return m_index.size(); }
    StateIcon iconKindOf(const QStandardItem *item) const;

public slots:
    void onDataChange();
    void onStatusChange();
    void onRemoveItem(const char *text);
    void onRemoveItem(PlayerDevicePtr dev);
    void onUpdateItem(QStandardItem *item, PlayerDevice *dev);
    void onUpdateItem(PlayerDevicePtr dev);
    void onUpdateItem(PlayerDevicePtr old_dev, PlayerDevicePtr dev);
    void onAddGroupItem(QString name);
    void onDelGroupItem(QString name);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStandardItem *addGroupItem(const QString &name);
    // The item that carries the device (its pointer), or null.
    QStandardItem *findItemByDevice(const PlayerDevice *device) const;
    void refreshSubtree(QStandardItem *item);
    // Removes the item from its parent (or the top level) and erases the
    // index entries of the item and of everything below it.
    void removeItem(QStandardItem *item);
    void eraseIndexEntries(QStandardItem *item);
    void indexItem(const std::string &key, QStandardItem *item);
    // Sets the item's device (role ROLE_DEVICE) and keeps m_itemOfDevice.
    void setItemDevice(QStandardItem *item, PlayerDevice *dev);
    void setIcon(QStandardItem *item, StateIcon kind);
    void applyLiveName(QStandardItem *item, PlayerDevice *dev);
    static PlayerDevice *deviceOf(const QStandardItem *item);

    QStandardItemModel *m_model = nullptr;
    MySortFilterProxyModel *m_proxy = nullptr;
    std::map<std::string, QStandardItem *> m_index;
    // The item that carries each device pointer; entries go with their items.
    std::unordered_map<const PlayerDevice *, QStandardItem *> m_itemOfDevice;
    std::map<StateIcon, QIcon> m_icons;
    DeviceSource m_source;
};
