// The device tree of the live view: groups and devices, sort keys, state
// icons, search, following the grid, double-click, group flags.
#include "LiveViewFakes.h"

#include "common/Globals.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>
#include <QtTest>

#include <thread>

// Lets DeviceIcon serve as a QTest data column and be fetched in stateIcons.
Q_DECLARE_METATYPE(DeviceIcon)

namespace {

// The registry is filled first and build() makes the page afterwards, because the tree takes its
// groups and devices from the registry when the page is created; devices added later need
// addDeviceItem. The destructor works whether or not build ran, since resetting an empty page
// pointer does nothing.
struct ListFixture
{
    RegistryFixture reg;
    FakeLiveStreams streams;
    std::unique_ptr<MainView> page;

    void build()
    {
        setLiveStreams(&streams);
        page.reset(new MainView(nullptr, &reg.registry, &reg.store));
        page->resize(1029, 740);
        page->layoutWidgets();
    }
    ~ListFixture()
    {
        page.reset();
        setLiveStreams(nullptr);
    }
    MainviewDeviceList *list() const { return page->deviceList(); }
    QStandardItem *item(const QString &key) const { return list()->deviceItem(key); }
    // Reads the icon from the int stored under kIconKindRole, not from the item's QIcon.
    static DeviceIcon iconOf(const QStandardItem *item)
    {
        return DeviceIcon(item->data(DeviceTreeItem::kIconKindRole).toInt());
    }
    // Returns the texts of a group's direct children in row order. A missing group gives an empty
    // list through the null check.
    QStringList childTexts(const QString &group) const
    {
        QStringList texts;
        QStandardItem *g = list()->groupItem(group);
        for (int row = 0; g && row < g->rowCount(); ++row)
            texts << g->child(row)->text();
        return texts;
    }
};

} // namespace

class tst_MainviewDeviceList : public QObject
{
    Q_OBJECT
private slots:
    // Puts the global login type back after each test, so no test passes a changed login to the
    // next.
    void cleanup() { g_loginType = LoginType::Local; }
    void groupsAndDevices();
    void sortKey_data();
    void sortKey();
    void devicesSortByAddressNumber();
    void stateIcons_data();
    void stateIcons();
    void recorderOfflineTurnsChannelsOffline();
    void channelIconsTogetherAndAlone();
    void iconUpdateFromAnotherThread();
    void busyStateAnnouncedFirst();
    void searchEndsInLastMatchingGroup();
    void searchIgnoresNamesAndEmptyText();
    void followsGridSelection();
    void doubleClickPlaysOnlineChannels();
    void resetEmptiedGroups();
    void groupFlagsStoredUnderTheirOwnIds();
    void removeItemsDropsMapEntries();
};

// Items appear only for groups that exist, so the device filed under Nowhere gets none. In Site
// the recorder's address sorts before the name gate. The online recorder shows Nvr, while the
// single device still shows Offline after build.
void tst_MainviewDeviceList::groupsAndDevices()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    f.reg.addGroup("Site", 2, 1, 1);
    f.reg.addDevice("10.0.0.1", DeviceKind::SingleByAddress, "Default");
    f.reg.addDevice("10.0.0.2", DeviceKind::SingleByAddress, "Site", "gate");
    f.reg.addDevice("10.0.0.9", DeviceKind::SingleByAddress, "Nowhere");
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Site", "", DeviceState::Online, 3);
    f.build();

    QStandardItem *root = f.list()->rootItem();
    QCOMPARE(root->text(), QStringLiteral("Device List"));
    QCOMPARE(root->rowCount(), 2);
    QCOMPARE(root->child(0)->text(), QStringLiteral("Default"));
    QCOMPARE(root->child(1)->text(), QStringLiteral("Site"));
    QCOMPARE(f.childTexts(QStringLiteral("Default")), QStringList{QStringLiteral("10.0.0.1")});
    QCOMPARE(f.childTexts(QStringLiteral("Site")),
             (QStringList{QStringLiteral("10.0.1.1"), QStringLiteral("gate")}));
    QVERIFY(!f.item(QStringLiteral("10.0.0.9"))); // its group has no item

    const DeviceNode *site = DeviceTreeItem::nodeOf(f.list()->groupItem(QStringLiteral("Site")));
    QCOMPARE(site->type, int(DeviceNode::TypeGroup));
    QCOMPARE(int(site->recordFlag), 1);
    QCOMPARE(int(site->playFlag), 1);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1"))), DeviceIcon::Nvr);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.0.1"))), DeviceIcon::Offline);

    // Channels come later, under the recorder, keyed "address-CH-n".
    QCOMPARE(f.item(QStringLiteral("10.0.1.1"))->rowCount(), 0);
    // Channels are added on demand as rows named with zero-padded numbers, CH_01 to CH_03. Each is
    // found by the key address-CH-n and points at the registry's channel record.
    f.list()->addChannelItems(nvr);
    QStandardItem *recorderItem = f.item(QStringLiteral("10.0.1.1"));
    QCOMPARE(recorderItem->rowCount(), 3);
    QCOMPARE(recorderItem->child(1)->text(), QStringLiteral("CH_02"));
    QCOMPARE(f.item(QStringLiteral("10.0.1.1-CH-2")), recorderItem->child(1));
    const DeviceNode *node = DeviceTreeItem::nodeOf(recorderItem->child(1));
    QCOMPARE(node->record, f.reg.channel("10.0.1.1", 2));

    // Error codes: -1 for an empty group name or a null device, and -2 for a group that already
    // has an item.
    QCOMPARE(f.list()->addGroupItem(QString()), -1);
    QCOMPARE(f.list()->addGroupItem(QStringLiteral("Site")), -2);
    QCOMPARE(f.list()->addDeviceItem(nullptr), -1);
}

void tst_MainviewDeviceList::sortKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("key");
    // Four dot-separated parts of 0..255 pack big-endian into one number, C0 A8 01 03 for
    // 192.168.1.3. Any other text gets 0xFFFFFFFF, so names sort after every address.
    QTest::newRow("address") << "192.168.1.3" << 0xC0A80103u;
    QTest::newRow("zeros") << "0.0.0.0" << 0u;
    QTest::newRow("name") << "gate" << 0xFFFFFFFFu;
    QTest::newRow("three parts") << "10.0.1" << 0xFFFFFFFFu;
    QTest::newRow("part above 255") << "10.0.0.256" << 0xFFFFFFFFu;
    QTest::newRow("empty part") << "10..0.1" << 0xFFFFFFFFu;
    QTest::newRow("sign") << "10.0.0.+1" << 0xFFFFFFFFu;
    // A leading zero, a sign, an empty part, or a part over 255 makes the whole text a name.
    QTest::newRow("leading zero") << "10.0.0.01" << 0xFFFFFFFFu; // a name, not an address
}

void tst_MainviewDeviceList::sortKey()
{
    QFETCH(QString, name);
    QFETCH(quint32, key);
    QCOMPARE(DeviceTreeItem::sortKeyOf(name), key);
}

void tst_MainviewDeviceList::devicesSortByAddressNumber()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    f.reg.addDevice("192.168.1.20");
    f.reg.addDevice("cam-b", DeviceKind::SingleById, "Default", "yard");
    f.reg.addDevice("192.168.1.3");
    f.build();
    QCOMPARE(f.childTexts(QStringLiteral("Default")),
             (QStringList{QStringLiteral("192.168.1.3"),
                          QStringLiteral("192.168.1.20"),
                          QStringLiteral("yard")}));

    // A rename keeps the place the first name gave.
    LiveDevice *d = f.reg.registry.findDevice(QStringLiteral("192.168.1.3"));
    // The name is changed in the record only; renameDeviceItem then carries it to the item.
    qstrncpy(d->name, "zzz", sizeof d->name);
    QCOMPARE(f.list()->renameDeviceItem(d), 0);
    f.list()->addDeviceItem(f.reg.addDevice("192.168.1.9"));
    QCOMPARE(f.childTexts(QStringLiteral("Default")),
             (QStringList{QStringLiteral("zzz"),
                          QStringLiteral("192.168.1.9"),
                          QStringLiteral("192.168.1.20"),
                          QStringLiteral("yard")}));
}

// The icon expected for a kind code and a state code, given whether a cell shows the sub stream
// and whether that slot records or saves. The row names give the meaning of each code.
void tst_MainviewDeviceList::stateIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("cellShows");
    QTest::addColumn<bool>("recorderAttached");
    QTest::addColumn<bool>("saving");
    QTest::addColumn<DeviceIcon>("icon");

    QTest::newRow("online, idle") << 0 << 1 << false << false << false << DeviceIcon::Online;
    QTest::newRow("online, shown") << 0 << 1 << true << false << false << DeviceIcon::Play;
    // Recording and saving each turn a shown device's icon into PlayRecord.
    QTest::newRow("online, shown and recorded")
            << 0 << 1 << true << true << false << DeviceIcon::PlayRecord;
    QTest::newRow("online, shown and saved")
            << 0 << 1 << true << false << true << DeviceIcon::PlayRecord;
    QTest::newRow("online, recorded only")
            << 0 << 1 << false << true << false << DeviceIcon::Record;
    // An offline device shows Offline even while a cell shows it.
    QTest::newRow("offline") << 0 << 0 << true << false << false << DeviceIcon::Offline;
    QTest::newRow("password error") << 0 << 2 << false << false << false << DeviceIcon::ErrPwCamera;
    QTest::newRow("cloud camera shown") << 2 << 1 << true << false << false << DeviceIcon::Play;
    // An online recorder keeps Nvr.
    QTest::newRow("recorder online keeps its icon")
            << 1 << 1 << false << false << false << DeviceIcon::Nvr;
    QTest::newRow("recorder password error")
            << 1 << 2 << false << false << false << DeviceIcon::ErrPwNvr;
    // State 7 leaves the item with the Offline icon it had after build.
    QTest::newRow("unknown state keeps the icon")
            << 0 << 7 << false << false << false << DeviceIcon::Offline;
}

void tst_MainviewDeviceList::stateIcons()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, cellShows);
    QFETCH(bool, recorderAttached);
    QFETCH(bool, saving);
    QFETCH(DeviceIcon, icon);

    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *d
            = f.reg.addDevice("10.0.0.1", kindFromCode(kind), "Default", "", DeviceState(state));
    f.build();
    // Only the sub stream slot is set up. Showing is staged as cell 0 listed among the slot's
    // windows with shown set.
    StreamSlot &slot = d->streams[1];
    if (cellShows) {
        slot.windows.append(f.page->videoWidget()->cell(0));
        slot.shown = true;
    }
    if (recorderAttached)
        slot.recording = true;
    slot.saving = saving;
    // Returns 0 for a device that has an item, and the icon is read back straight after.
    QCOMPARE(f.list()->updateDeviceItem(d), 0);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.0.1"))), icon);
}

// When the recorder goes offline it keeps Nvr, but every channel item turns Offline and its
// channelStates string is emptied, which shows as the first byte becoming 0.
void tst_MainviewDeviceList::recorderOfflineTurnsChannelsOffline()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 2);
    f.build();
    f.list()->addChannelItems(nvr);
    LiveDevice *ch1 = f.reg.channel("10.0.1.1", 1);
    f.list()->updateDeviceItem(ch1);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-1"))), DeviceIcon::Online);
    // Filled first so the clearing can be seen.
    qstrncpy(nvr->channelStates, "11", sizeof nvr->channelStates);

    nvr->state = DeviceState::Offline;
    QCOMPARE(f.list()->updateDeviceItem(nvr), 0);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1"))), DeviceIcon::Nvr);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-1"))), DeviceIcon::Offline);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-2"))), DeviceIcon::Offline);
    QCOMPARE(nvr->channelStates[0], '\0');
}

// Refreshing all channels at once maps a refused login to Offline, while refreshing that one
// channel alone gives ErrPwCamera.
void tst_MainviewDeviceList::channelIconsTogetherAndAlone()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 3);
    f.build();
    f.list()->addChannelItems(nvr);
    f.reg.channel("10.0.1.1", 1)->state = DeviceState::Online;
    f.reg.channel("10.0.1.1", 2)->state = DeviceState::LoginRefused;
    f.reg.channel("10.0.1.1", 3)->state = DeviceState::Offline;
    QCOMPARE(f.list()->updateChannelIcons(nvr), 0);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-1"))), DeviceIcon::Online);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-2"))), DeviceIcon::Offline);
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-3"))), DeviceIcon::Offline);

    f.list()->updateDeviceItem(f.reg.channel("10.0.1.1", 2));
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.1.1-CH-2"))), DeviceIcon::ErrPwCamera);

    // Returns -1 for a single device; a channel record returns 0.
    QCOMPARE(f.list()->updateChannelIcons(f.reg.addDevice("10.0.0.1")), -1);
    QCOMPARE(f.list()->updateChannelIcons(f.reg.channel("10.0.1.1", 1)), 0);
}

// A call from another thread leaves the item unchanged until the GUI thread handles events. Then
// the Offline icon from build becomes Online.
void tst_MainviewDeviceList::iconUpdateFromAnotherThread()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    f.build();
    std::thread writer([&] { f.list()->updateDeviceItem(d); });
    writer.join();
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.0.1"))), DeviceIcon::Offline);
    QCoreApplication::processEvents();
    QCOMPARE(ListFixture::iconOf(f.item(QStringLiteral("10.0.0.1"))), DeviceIcon::Online);
}

// Every refresh of an item first tells the registry's listeners (the
// playback side) what the live view now does with the device: on the GUI
// thread, also for a record without an item of its own.
void tst_MainviewDeviceList::busyStateAnnouncedFirst()
{
    // Records only busy changes, together with the thread each arrived on; the other overrides do
    // nothing.
    struct BusyListener : DeviceRegistryListener
    {
        QList<LiveDevice *> told;
        QList<QThread *> threads;
        void deviceAdded(const LiveDevice &) override {}
        void deviceRemoved(const LiveDevice &) override {}
        void deviceUpdated(const LiveDevice &) override {}
        void deviceGroupChanged(const LiveDevice &) override {}
        void deviceOnlineChanged(const QString &, bool, LiveDevice *) override {}
        void deviceBusyChanged(LiveDevice &device) override
        {
            told << &device;
            threads << QThread::currentThread();
        }
    } listener;
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    f.build();
    // Added after build, so nothing from building the tree is recorded.
    f.reg.registry.addListener(&listener);
    d->streams[1].recording = true;
    // On the GUI thread the listener is told before the call returns.
    QCOMPARE(f.list()->updateDeviceItem(d), 0);
    QCOMPARE(listener.told, QList<LiveDevice *>{d});
    std::thread writer([&] { f.list()->updateDeviceItem(d); });
    writer.join();
    // Right after the thread's call nothing has arrived yet; QTRY_COMPARE runs the event loop
    // until the second notice does.
    QCOMPARE(listener.told.size(), 1);
    QTRY_COMPARE(listener.told.size(), 2);
    QCOMPARE(listener.threads, (QList<QThread *>{qApp->thread(), qApp->thread()}));
    // A record the registry does not hold: the call returns -2, yet the listener is still told
    // about it.
    LiveDevice stranger;
    qstrncpy(stranger.address, "10.0.0.99", sizeof stranger.address);
    QCOMPARE(f.list()->updateDeviceItem(&stranger), -2);
    QCOMPARE(listener.told.last(), &stranger);
    f.reg.registry.removeListener(&listener);
}

void tst_MainviewDeviceList::searchEndsInLastMatchingGroup()
{
    ListFixture f;
    f.reg.addGroup("A", 1);
    f.reg.addGroup("B", 2);
    f.reg.addGroup("C", 3);
    f.reg.addDevice("192.168.1.5", DeviceKind::SingleByAddress, "A");
    f.reg.addDevice("192.168.1.7", DeviceKind::SingleByAddress, "B");
    f.reg.addDevice("192.168.1.9", DeviceKind::SingleByAddress, "B");
    f.reg.addDevice("10.0.0.1", DeviceKind::SingleByAddress, "C");
    f.build();
    f.list()->searchEdit()->setText(QStringLiteral("168.1."));
    f.list()->SearchEditFilter();
    QCOMPARE(f.list()->treeView()->currentIndex(), f.item(QStringLiteral("192.168.1.7"))->index());

    f.list()->searchEdit()->setText(QStringLiteral("10.0"));
    f.list()->SearchEditFilter();
    QCOMPARE(f.list()->treeView()->currentIndex(), f.item(QStringLiteral("10.0.0.1"))->index());
}

// Search matches the address text only: the name gate finds nothing, and an empty box leaves the
// last found item current.
void tst_MainviewDeviceList::searchIgnoresNamesAndEmptyText()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    f.reg.addDevice("10.0.0.1", DeviceKind::SingleByAddress, "Default", "gate");
    f.build();
    f.list()->searchEdit()->setText(QStringLiteral("gate"));
    f.list()->SearchEditFilter();
    QVERIFY(!f.list()->treeView()->currentIndex().isValid());
    f.list()->searchEdit()->setText(QStringLiteral("10.0.0.1"));
    f.list()->SearchEditFilter();
    const QModelIndex found = f.list()->treeView()->currentIndex();
    QVERIFY(found.isValid());
    f.list()->searchEdit()->clear();
    f.list()->SearchEditFilter();
    QCOMPARE(f.list()->treeView()->currentIndex(), found);
}

void tst_MainviewDeviceList::followsGridSelection()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 4);
    f.build();
    f.list()->addChannelItems(nvr);
    // Selection goes down to the channel's own item under the recorder.
    QCOMPARE(f.list()->selectDeviceItem(f.reg.channel("10.0.1.1", 3)), 0);
    QCOMPARE(f.list()->treeView()->currentIndex(),
             f.item(QStringLiteral("10.0.1.1-CH-3"))->index());
    QCOMPARE(f.list()->selectDeviceItem(nullptr), -1);
}

void tst_MainviewDeviceList::doubleClickPlaysOnlineChannels()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 2);
    f.reg.addDevice("10.0.0.1");
    f.build();
    f.list()->addChannelItems(nvr);
    f.reg.channel("10.0.1.1", 2)->state = DeviceState::Offline;
    MainviewVideoWidget *grid = f.page->videoWidget();
    // Calls the tree's double-click slot by name with the item's model index.
    auto doubleClick = [&](const QString &key) {
        QMetaObject::invokeMethod(f.list(),
                                  "on_m_treeDevlist_doubleClicked",
                                  Q_ARG(QModelIndex, f.item(key)->index()));
    };
    auto boundCells = [&] {
        int n = 0;
        for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
            n += grid->cell(i)->isBound() ? 1 : 0;
        return n;
    };

    // Neither the recorder row nor its offline channel 2 binds a cell.
    doubleClick(QStringLiteral("10.0.1.1"));
    doubleClick(QStringLiteral("10.0.1.1-CH-2"));
    QCOMPARE(boundCells(), 0);
    doubleClick(QStringLiteral("10.0.1.1-CH-1"));
    QCOMPARE(boundCells(), 1);
    // A channel that is already playing is not opened in a second cell.
    doubleClick(QStringLiteral("10.0.1.1-CH-1"));
    QCOMPARE(boundCells(), 1);
    doubleClick(QStringLiteral("10.0.0.1"));
    QCOMPARE(boundCells(), 2);
    // The list's playChannel returns -1 for a channel already shown.
    QCOMPARE(f.list()->playChannel(f.reg.channel("10.0.1.1", 1)), -1);
}

// Flags are cleared only when the given records cover all of a group's devices. a alone leaves
// Site at 2; a and b clear it, while Default, whose c was not passed, keeps both flags.
void tst_MainviewDeviceList::resetEmptiedGroups()
{
    ListFixture f;
    f.reg.addGroup("Default", 1, 1, 1);
    f.reg.addGroup("Site", 2, 1, 1);
    LiveDevice *a = f.reg.addDevice("10.0.0.1", DeviceKind::SingleByAddress, "Site");
    LiveDevice *b = f.reg.addDevice("10.0.0.2", DeviceKind::SingleByAddress, "Site");
    LiveDevice *c = f.reg.addDevice("10.0.0.3", DeviceKind::SingleByAddress, "Default");
    f.build();
    auto flags = [&](const char *group) {
        const DeviceNode *n = DeviceTreeItem::nodeOf(f.list()->groupItem(QLatin1String(group)));
        return n->recordFlag + n->playFlag;
    };

    const DeviceConfig *one[] = {a};
    f.list()->resetEmptiedGroups(one, 1);
    QCOMPARE(flags("Site"), 2);
    const DeviceConfig *both[] = {a, b};
    f.list()->resetEmptiedGroups(both, 2);
    QCOMPARE(flags("Site"), 0);
    QCOMPARE(flags("Default"), 2);
    Q_UNUSED(c);

    // One group only: as many records as it has rows clear its flags,
    // whatever their addresses.
    ListFixture single;
    // With a single group only the count matters: the records are blank, so one record against two
    // rows leaves the flags, and two clear them.
    single.reg.addGroup("Default", 1, 1, 1);
    single.reg.addDevice("10.0.0.1");
    single.reg.addDevice("10.0.0.2");
    single.build();
    DeviceConfig other1;
    DeviceConfig other2;
    const DeviceConfig *others[] = {&other1, &other2};
    single.list()->resetEmptiedGroups(others, 1);
    const DeviceNode *node
            = DeviceTreeItem::nodeOf(single.list()->groupItem(QStringLiteral("Default")));
    QCOMPARE(node->playFlag + node->recordFlag, 2);
    single.list()->resetEmptiedGroups(others, 2);
    QCOMPARE(node->playFlag + node->recordFlag, 0);
}

// Each group is stored under its own id and name with its current flags. Alpha's play flag, set by
// hand in the tree, goes out as video 1, and Beta keeps record 1.
void tst_MainviewDeviceList::groupFlagsStoredUnderTheirOwnIds()
{
    ListFixture f;
    f.reg.addGroup("Alpha", 7);
    f.reg.addGroup("Beta", 12, 1, 0);
    f.build();
    DeviceTreeItem *alpha
            = static_cast<DeviceTreeItem *>(f.list()->groupItem(QStringLiteral("Alpha")));
    alpha->node()->playFlag = 1;
    f.list()->saveGroupFlags();
    QCOMPARE(f.reg.store.saved.size(), 2);
    QCOMPARE(f.reg.store.saved[0].id, 7);
    QCOMPARE(QByteArray(f.reg.store.saved[0].name), QByteArray("Alpha"));
    QCOMPARE(f.reg.store.saved[0].video, 1);
    QCOMPARE(f.reg.store.saved[0].record, 0);
    QCOMPARE(f.reg.store.saved[1].id, 12);
    QCOMPARE(f.reg.store.saved[1].record, 1);

    // A group item the registry no longer holds is not stored as a new row.
    f.reg.registry.removeGroup(QStringLiteral("Beta"));
    f.reg.store.saved.clear();
    // Beta is gone from the registry, so only Alpha's row is written.
    f.list()->saveGroupFlags();
    QCOMPARE(f.reg.store.saved.size(), 1);
}

// Removing a recorder also drops its channel keys, and a second removal fails. Removing a group
// drops its devices' keys, and a second try returns -2.
void tst_MainviewDeviceList::removeItemsDropsMapEntries()
{
    ListFixture f;
    f.reg.addGroup("Default", 1);
    f.reg.addGroup("Site", 2);
    LiveDevice *nvr = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 2);
    f.reg.addDevice("10.0.0.5", DeviceKind::SingleByAddress, "Site");
    f.build();
    f.list()->addChannelItems(nvr);
    QCOMPARE(f.list()->removeDeviceItem(nvr), 0);
    QVERIFY(!f.item(QStringLiteral("10.0.1.1")));
    QVERIFY(!f.item(QStringLiteral("10.0.1.1-CH-1")));
    QVERIFY(f.list()->removeDeviceItem(nvr) != 0);
    QCOMPARE(f.list()->removeGroupItem(QStringLiteral("Site")), 0);
    QVERIFY(!f.item(QStringLiteral("10.0.0.5")));
    QCOMPARE(f.list()->removeGroupItem(QStringLiteral("Site")), -2);
}

// The widgets need an application object, which QTEST_MAIN creates.
QTEST_MAIN(tst_MainviewDeviceList)
#include "tst_MainviewDeviceList.moc"
