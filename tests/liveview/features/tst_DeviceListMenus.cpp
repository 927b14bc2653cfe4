// The device list's context menus driven offscreen: what each item offers
// under both log-in types, playing and recording whole groups, naming and
// deleting groups, deleting, rebooting and resetting devices (each after a
// question), and playing a whole recorder under platform log-in.
#include "FeatureFixture.h"

#include "device/EventPayloads.h"
#include "device/LoginScope.h"
#include "liveview/DeviceListMenuHooks.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainviewDeviceList.h"
#include "store/CmsDb.h"
#include "tests/support/QuestionAnswers.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstring>

// Lets LoginType be stored as a QTest data column, as menusPerItem_data does.
Q_DECLARE_METATYPE(LoginType)

namespace {

// Receives the menus' events as the main window would, copying what they carry.
class EventSink : public QObject
{
public:
    // One entry per handled event, in arrival order. values, payloads and types stay aligned by
    // index.
    QList<int> types;
    QList<int> values;
    // Only filled for group record events that carry a name, so it can be shorter than types.
    QByteArrayList groupNames;
    QByteArrayList deletedAddresses;
    // Payload addresses are kept for identity checks only, such as whether the deleted device sent
    // is the live one.
    QList<const void *> payloads;

    // Only the deleted-devices and group-record events are taken and accepted; every other type
    // goes to QObject::event. The payload is read both as a name and as a device list, and
    // whichever is present is recorded. A record event without a name records a null payload.
    bool event(QEvent *e) override
    {
        const int type = int(e->type());
        if (type != EVENT_DEVICES_DELETED && type != EVENT_GROUP_RECORD)
            return QObject::event(e);
        auto *k = static_cast<KorvaneEvent *>(e);
        types << type;
        values << k->value();
        const QByteArray *name = k->payload<QByteArray>();
        const EventDevices *deleted = k->payload<EventDevices>();
        payloads << (name ? static_cast<const void *>(name) : deleted ? deleted->data() : nullptr);
        if (type == EVENT_GROUP_RECORD && name)
            groupNames << *name;
        if (deleted) {
            for (const DeviceConfig &device : *deleted)
                deletedAddresses << QByteArray(device.address);
        }
        return true;
    }
};

// Lists the menu's action texts in menu order, for whole-menu comparisons.
QStringList texts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << a->text();
    return out;
}

// Returns the first action whose text matches exactly, or null when the menu lacks it.
QAction *action(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

struct MenuFixture : PageFixture
{
    QTemporaryDir dir;
    EventSink sink;
    // Answers every question with Yes unless a test changes answer. The asked questions are
    // collected in questions.
    QuestionAnswers questions; // Yes unless a test says otherwise

    explicit MenuFixture(LoginType loginType = LoginType::Local)
        : PageFixture(loginType)
    {
        // The database file lives in the fixture's temporary directory, so each fixture starts
        // with its own empty store.
        cms_db_open(dir.filePath(QStringLiteral("Korvane.db")).toUtf8().constData(), 1);
        setLoginUser("admin");
        MainviewDeviceList::setEventReceiver(&sink);
    }
    // Clears the list's event receiver, which otherwise would still point at this fixture's sink
    // after it is gone.
    ~MenuFixture() { MainviewDeviceList::setEventReceiver(nullptr); }

    MainviewDeviceList *list() const { return page->deviceList(); }
    // Makes the item current, as a right click does, then returns the menu built for it. menuText
    // in menusPerItem treats a null result as no menu.
    QMenu *select(QStandardItem *item)
    {
        list()->treeView()->setCurrentIndex(item->index());
        return list()->menuFor(item->index());
    }
    // A stored device row, so that deleting it succeeds.
    void storeRow(const LiveDevice *d)
    {
        // Copies address, serial number and group into a zeroed row, each bounded by its field
        // size. The row is saved for "admin" under the current log-in type.
        DeviceRow row{};
        qstrncpy(row.ip, d->address, sizeof row.ip);
        qstrncpy(row.sn, d->serialNumber, sizeof row.sn);
        qstrncpy(row.dev_group, d->group, sizeof row.dev_group);
        cms_db_saveDevices("admin", &row, 1, int(g_loginType));
    }
};

} // namespace

class tst_DeviceListMenus : public QObject
{
    Q_OBJECT
private slots:
    void menusPerItem_data();
    void menusPerItem();
    void playGroupFillsLayoutAndToggles();
    void recordGroupSendsRequests();
    void emptyGroupOffersOpenRecord();
    void addAndNameGroup_data();
    void addAndNameGroup();
    void typingNamesTheNewGroup();
    void deleteGroups();
    void deleteDeviceSendsCopy();
    void rebootAndFactoryReset();
    void destructiveItemsAskFirst_data();
    void destructiveItemsAskFirst();
    void playWholeRecorderUnderPlatform();
};

void tst_DeviceListMenus::menusPerItem_data()
{
    QTest::addColumn<LoginType>("loginType");
    QTest::addColumn<QStringList>("root");
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QStringList>("camera"); // empty: no menu
    QTest::addColumn<QStringList>("recorder");
    QTest::addColumn<QStringList>("channel");
    // Local log-in gives camera and recorder items the same four entries.
    const QStringList localDevice{
            "Delete device", "Remote configuration", "Reboot device", "Restore factory"};
    // Under local log-in the root offers only "Add group" and channels have no menu. Under
    // platform log-in the root's menu is empty and a camera has none. The group keeps preview and
    // sorting only, and a recorder offers only preview.
    QTest::newRow("local") << LoginType::Local << QStringList{"Add group"}
                           << QStringList{"Open all video preview",
                                          "Open all video record",
                                          "Delete the group",
                                          "Ascending sort",
                                          "Descending sort"}
                           << localDevice << localDevice << QStringList{};
    QTest::newRow("platform") << LoginType::Platform << QStringList{}
                              << QStringList{"Open all video preview",
                                             "Ascending sort",
                                             "Descending sort"}
                              << QStringList{} << QStringList{"Open all video preview"}
                              << QStringList{};
}

void tst_DeviceListMenus::menusPerItem()
{
    QFETCH(LoginType, loginType);
    QFETCH(QStringList, root);
    QFETCH(QStringList, group);
    QFETCH(QStringList, camera);
    QFETCH(QStringList, recorder);
    QFETCH(QStringList, channel);
    MenuFixture f(loginType);
    f.reg.addDevice("10.5.0.1");
    f.reg.addDevice(
            "10.5.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 2);
    f.build();
    // Channel items are added explicitly, so the recorder item has a child at row 0 to test.
    f.list()->addChannelItems(f.reg.registry.findDevice(QStringLiteral("10.5.0.9")));
    QCOMPARE(texts(f.select(f.list()->rootItem())), root);
    QCOMPARE(texts(f.select(f.list()->groupItem(QStringLiteral("Default")))), group);
    auto menuText = [&](QStandardItem *item) {
        QMenu *m = f.select(item);
        return m ? texts(m) : QStringList();
    };
    QCOMPARE(menuText(f.list()->deviceItem(QStringLiteral("10.5.0.1"))), camera);
    QStandardItem *recorderItem = f.list()->deviceItem(QStringLiteral("10.5.0.9"));
    QCOMPARE(menuText(recorderItem), recorder);
    QCOMPARE(menuText(recorderItem->child(0)), channel);
}

void tst_DeviceListMenus::playGroupFillsLayoutAndToggles()
{
    MenuFixture f;
    for (int i = 1; i <= 20; ++i)
        f.reg.addDevice(QByteArray("10.5.1." + QByteArray::number(i)).constData());
    f.build();
    f.grid()->setScreenNum(16);
    QStandardItem *group = f.list()->groupItem(QStringLiteral("Default"));
    QMenu *menu = f.select(group);
    action(menu, QStringLiteral("Open all video preview"))->trigger();
    int bound = 0;
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        bound += f.cell(i)->isBound() ? 1 : 0;
    QCOMPARE(bound, 16);
    QVERIFY(f.grid()->isPlayStatusChanged());
    // The group's stored row (id 1) records video 1 once preview is on.
    QCOMPARE(f.reg.store.saved.last().video, 1);
    QCOMPARE(f.reg.store.saved.last().id, 1); // the group's own row

    menu = f.select(group);
    // While the group plays, its menu offers "Close all video preview" in place of the open entry.
    QVERIFY(action(menu, QStringLiteral("Close all video preview")));
    action(menu, QStringLiteral("Close all video preview"))->trigger();
    // Closing unbinds every cell, stores video 0 and brings the open entry back.
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        QVERIFY(!f.cell(i)->isBound());
    QCOMPARE(f.reg.store.saved.last().video, 0);
    QVERIFY(action(f.select(group), QStringLiteral("Open all video preview")));
}

void tst_DeviceListMenus::recordGroupSendsRequests()
{
    MenuFixture f;
    f.reg.addDevice("10.5.0.1");
    f.build();
    QStandardItem *group = f.list()->groupItem(QStringLiteral("Default"));
    // Open then close sends two group-record events with values 1 and 0. The group name travels
    // only with the first; the second has a null payload, so groupNames holds one entry. The
    // stored record flag follows the same 1 then 0.
    action(f.select(group), QStringLiteral("Open all video record"))->trigger();
    action(f.select(group), QStringLiteral("Close all video record"))->trigger();
    QCOMPARE(f.sink.types, (QList<int>{EVENT_GROUP_RECORD, EVENT_GROUP_RECORD}));
    QCOMPARE(f.sink.values, (QList<int>{1, 0}));
    QCOMPARE(f.sink.groupNames, QByteArrayList{"Default"});
    QVERIFY(f.sink.payloads.at(1) == nullptr);
    QCOMPARE(f.reg.store.saved.size(), 2);
    QCOMPARE(f.reg.store.saved.at(0).record, 1);
    QCOMPARE(f.reg.store.saved.at(1).record, 0);
}

void tst_DeviceListMenus::emptyGroupOffersOpenRecord()
{
    MenuFixture f;
    f.reg.addGroup("Empty", 2, 1, 0);
    f.build();
    QStandardItem *group = f.list()->groupItem(QStringLiteral("Empty"));
    // A right click on the item makes it current and opens its menu.
    QTreeView *tree = f.list()->treeView();
    // Emitting the signal at the item's centre stands in for a right click. It must make the item
    // current and show the group menu.
    emit tree->customContextMenuRequested(tree->visualRect(group->index()).center());
    QCOMPARE(tree->currentIndex(), group->index());
    QVERIFY(f.list()->groupMenu()->isVisible());
    f.list()->groupMenu()->hide();
    QVERIFY(action(f.list()->groupMenu(), QStringLiteral("Open all video record")));
    // The empty group's record flag is 0, which is why the menu offers to open recording.
    QCOMPARE(DeviceTreeItem::nodeOf(group)->recordFlag, 0);
}

void tst_DeviceListMenus::addAndNameGroup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: nothing stored, the item goes
    // Accepted names are stored trimmed. The check against the default name is case-sensitive, so
    // "newgroupname" is kept.
    QTest::newRow("name") << "Lobby"
                          << "Lobby";
    QTest::newRow("blanks trimmed") << "  Yard  "
                                    << "Yard";
    QTest::newRow("other case") << "newgroupname"
                                << "newgroupname";
    // The unchanged default name, a blank name and an existing group name are each refused. The
    // pending item is removed and nothing is stored. Only the existing name raises a message.
    QTest::newRow("default name") << "NewGroupName"
                                  << "";
    QTest::newRow("empty") << "   "
                           << "";
    QTest::newRow("existing") << "Default"
                              << "";
}

void tst_DeviceListMenus::addAndNameGroup()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    MenuFixture f;
    f.build();
    const int groupsBefore = f.list()->rootItem()->rowCount();
    // "Add group" appends a pending row at the end with a line editor whose default text is
    // selected.
    action(f.select(f.list()->rootItem()), QStringLiteral("Add group"))->trigger();
    QCOMPARE(f.list()->rootItem()->rowCount(), groupsBefore + 1);
    QStandardItem *pending = f.list()->rootItem()->child(groupsBefore);
    auto *editor = qobject_cast<QLineEdit *>(f.list()->treeView()->indexWidget(pending->index()));
    QVERIFY(editor);
    QCOMPARE(editor->selectedText(), QStringLiteral("NewGroupName"));
    editor->setText(typed);
    emit editor->editingFinished();
    // A second editingFinished, as focus loss after Return produces, must not store the group
    // twice.
    emit editor->editingFinished(); // focus loss after Return: no second store
    if (stored.isEmpty()) {
        QCOMPARE(f.list()->rootItem()->rowCount(), groupsBefore);
        QVERIFY(f.reg.store.saved.isEmpty());
        QCOMPARE(f.list()->findChild<QNvrWebMessageBox *>()->isVisible(),
                 typed == QLatin1String("Default"));
        return;
    }
    QCOMPARE(f.reg.store.saved.size(), 1);
    QCOMPARE(QByteArray(f.reg.store.saved.first().name), stored.toUtf8());
    QStandardItem *group = f.list()->groupItem(stored);
    QVERIFY(group);
    QCOMPARE(DeviceTreeItem::nodeOf(group)->type, int(DeviceNode::TypeGroup));
    QVERIFY(f.reg.registry.findGroup(stored, nullptr));
    QCOMPARE(f.list()->rootItem()->rowCount(), groupsBefore + 1);
}

// The operator types the name right after choosing "Add group", with the
// tree still holding the focus from the right click: every key is the name's.
void tst_DeviceListMenus::typingNamesTheNewGroup()
{
    MenuFixture f;
    f.build();
    // The page is shown and made active, so focus and key events behave as they would on screen.
    f.page->show();
    QApplication::setActiveWindow(f.page.get());
    QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
    f.list()->treeView()->setFocus(Qt::MouseFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return f.list()->treeView()->hasFocus(); }));
    action(f.select(f.list()->rootItem()), QStringLiteral("Add group"))->trigger();
    // Keys go to whatever widget holds focus after "Add group". The test passes only if the editor
    // took the focus from the tree.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Yard"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.reg.store.saved.size(), 1);
    QCOMPARE(QByteArray(f.reg.store.saved.first().name), QByteArray("Yard"));
    QVERIFY(f.list()->groupItem(QStringLiteral("Yard")));
}

void tst_DeviceListMenus::deleteGroups()
{
    MenuFixture f;
    f.reg.addGroup("Lobby", 2);
    LiveDevice *a = f.reg.addDevice("10.5.2.1");
    LiveDevice *b = f.reg.addDevice("10.5.2.2");
    LiveDevice *c = f.reg.addDevice("10.5.2.3");
    LiveDevice *d = f.reg.addDevice("10.5.2.4", DeviceKind::SingleByAddress, "Lobby");
    for (LiveDevice *x : {a, b, c, d}) {
        // Each serial number copies the address, so every stored row is distinct and can be
        // deleted.
        std::strcpy(x->serialNumber, x->address);
        f.storeRow(x);
    }
    DeviceGroup lobby{};
    std::strcpy(lobby.name, "Lobby");
    cms_db_saveGroups("admin", &lobby, 1);
    f.build();
    QByteArrayList returned;
    QStringList playbackGroups;
    DeviceListMenuHooks hooks;
    // The hooks capture devices handed back to the search list and groups removed from playback.
    hooks.returnDevicesToSearchList = [&](const DeviceConfig *devices, int count) {
        for (int i = 0; i < count; ++i)
            returned << QByteArray(devices[i].address);
    };
    hooks.playbackDeleteGroup = [&](const QString &name) { playbackGroups << name; };
    setDeviceListMenuHooks(hooks);

    // "Default" is emptied but stays.
    action(f.select(f.list()->groupItem(QStringLiteral("Default"))),
           QStringLiteral("Delete the group"))
            ->trigger();
    // Deleting "Default" sends one event listing its three devices. The group item stays, and one
    // stored row remains, the Lobby device.
    QCOMPARE(f.sink.types, QList<int>{EVENT_DEVICES_DELETED});
    QCOMPARE(f.sink.deletedAddresses, (QByteArrayList{"10.5.2.1", "10.5.2.2", "10.5.2.3"}));
    QVERIFY(f.list()->groupItem(QStringLiteral("Default")));
    DeviceRow rows[8] = {};
    int count = 8;
    // count gives the array's capacity on entry and the rows found on return.
    QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
    QCOMPARE(count, 1);

    // Deleting "Lobby" sends its device and removes the item and the registry group. Across both
    // deletions all four devices are returned, and only Lobby reaches the playback hook.
    action(f.select(f.list()->groupItem(QStringLiteral("Lobby"))),
           QStringLiteral("Delete the group"))
            ->trigger();
    QCOMPARE(f.sink.deletedAddresses.last(), QByteArray("10.5.2.4"));
    QVERIFY(!f.list()->groupItem(QStringLiteral("Lobby")));
    QVERIFY(!f.reg.registry.findGroup(QStringLiteral("Lobby"), nullptr));
    QCOMPARE(returned, (QByteArrayList{"10.5.2.1", "10.5.2.2", "10.5.2.3", "10.5.2.4"}));
    QCOMPARE(playbackGroups, QStringList{"Lobby"});
    // Resets the hooks so later tests run without these captures.
    setDeviceListMenuHooks({});
}

void tst_DeviceListMenus::deleteDeviceSendsCopy()
{
    MenuFixture f;
    LiveDevice *cam = f.reg.addDevice("10.5.3.1");
    std::strcpy(cam->serialNumber, "SN31");
    f.storeRow(cam);
    f.build();
    action(f.select(f.list()->deviceItem(QStringLiteral("10.5.3.1"))),
           QStringLiteral("Delete device"))
            ->trigger();
    QCOMPARE(f.sink.deletedAddresses, QByteArrayList{"10.5.3.1"});
    // The payload differs from the live device's address, so the event carries a copy that
    // outlives the deleted device.
    QVERIFY(f.sink.payloads.first() != cam);
    int count = 4;
    DeviceRow rows[4] = {};
    QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
    QCOMPARE(count, 0);
}

void tst_DeviceListMenus::rebootAndFactoryReset()
{
    MenuFixture f;
    LiveDevice *cam = f.reg.addDevice("10.5.4.1");
    cam->loginHandle = 41;
    f.build();
    QMenu *menu = f.select(f.list()->deviceItem(QStringLiteral("10.5.4.1")));
    // Each entry is triggered from the same menu. Factory reset logs restoreDefaults followed by a
    // reboot, and remote configuration calls getConfig with 300.
    action(menu, QStringLiteral("Reboot device"))->trigger();
    action(menu, QStringLiteral("Restore factory"))->trigger();
    action(menu, QStringLiteral("Remote configuration"))->trigger();
    QCOMPARE(LibraryLog::calls(),
             (QStringList{"reboot 41", "restoreDefaults 41", "reboot 41", "getConfig 41 300"}));
}

void tst_DeviceListMenus::destructiveItemsAskFirst_data()
{
    QTest::addColumn<QString>("item");  // "group" or the device
    QTest::addColumn<QString>("entry"); // of the menu
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("calls"); // of the library, after Yes
    QTest::addColumn<int>("deleted");       // devices deleted after Yes
    // Each of the four entries is built once answered No and once answered Yes. Only Yes should
    // reach the library or delete anything.
    for (bool yes : {false, true}) {
        const char *answer = yes ? "yes" : "no";
        QTest::addRow("reboot, %s", answer) << "Gate"
                                            << "Reboot device" << yes << "Reboot the device Gate?"
                                            << QStringList{"reboot 61"} << 0;
        QTest::addRow("factory reset, %s", answer)
                << "Gate"
                << "Restore factory" << yes
                << "Restore the factory settings of the device Gate and reboot it?"
                << QStringList{"restoreDefaults 61", "reboot 61"} << 0;
        QTest::addRow("delete device, %s", answer)
                << "Gate"
                << "Delete device" << yes
                << "Delete the device Gate from the client? Its live view and recording stop."
                << QStringList{} << 1;
        QTest::addRow("delete group, %s", answer)
                << "group"
                << "Delete the group" << yes
                << "Delete the group Lobby and its devices from the client? Their live view and "
                   "recording stop."
                << QStringList{} << 1;
    }
}

void tst_DeviceListMenus::destructiveItemsAskFirst()
{
    QFETCH(QString, item);
    QFETCH(QString, entry);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, calls);
    QFETCH(int, deleted);
    MenuFixture f;
    // Sets the answer the questions will receive for this row.
    f.questions.answer = yes;
    f.reg.addGroup("Lobby", 2);
    LiveDevice *cam = f.reg.addDevice("10.5.6.1", DeviceKind::SingleByAddress, "Lobby");
    cam->loginHandle = 61;
    std::strcpy(cam->name, "Gate");
    std::strcpy(cam->serialNumber, "SN61");
    f.storeRow(cam);
    DeviceGroup lobby{};
    std::strcpy(lobby.name, "Lobby");
    cms_db_saveGroups("admin", &lobby, 1);
    f.build();
    QStandardItem *target = item == QLatin1String("group")
                                    ? f.list()->groupItem(QStringLiteral("Lobby"))
                                    : f.list()->deviceItem(QStringLiteral("10.5.6.1"));
    QVERIFY(target);
    action(f.select(target), entry)->trigger();
    // Exactly one question is asked, naming the device "Gate" or the group "Lobby".
    QCOMPARE(f.questions.questions, QStringList{question});
    QCOMPARE(LibraryLog::calls(), yes ? calls : QStringList());
    QCOMPARE(f.sink.deletedAddresses.size(), yes ? deleted : 0);
    int count = 4;
    DeviceRow rows[4] = {};
    QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
    // Gate is the only stored device, so either deletion empties the store.
    QCOMPARE(count, yes && deleted ? 0 : 1);
    // The group item goes only when the group itself is deleted after Yes; deleting the device
    // leaves it.
    QCOMPARE(bool(f.list()->groupItem(QStringLiteral("Lobby"))),
             !(yes && item == QLatin1String("group")));
}

void tst_DeviceListMenus::playWholeRecorderUnderPlatform()
{
    MenuFixture f(LoginType::Platform);
    f.reg.addDevice("CLOUDNVR", DeviceKind::RecorderById, "Default", "", DeviceState::Online, 10);
    // Channel 4 is offline, so playing the recorder skips it.
    f.reg.channel("CLOUDNVR", 4)->state = DeviceState::Offline; // offline: skipped without a gap
    f.build();
    QMenu *menu = f.select(f.list()->deviceItem(QStringLiteral("CLOUDNVR")));
    QCOMPARE(texts(menu), QStringList{"Open all video preview"});
    menu->actions().first()->trigger();
    // Playing ten channels switches the grid to 16 cells.
    QCOMPARE(f.grid()->cellCount(), 16);
    QStringList shown;
    for (int i = 0; i < 10; ++i) {
        LiveDevice *d = nullptr;
        f.cell(i)->getDevice(&d);
        shown << (f.cell(i)->isBound() && d ? QString::number(d->channel) : QStringLiteral("-"));
    }
    // Channels go to cells in order, and channel 5 takes the cell the offline channel 4 would have
    // used. Only the tenth cell is left free.
    QCOMPARE(shown, (QStringList{"1", "2", "3", "5", "6", "7", "8", "9", "10", "-"}));
    QVERIFY(f.grid()->isPlayStatusChanged());
    // Unlike a playing group, the recorder's menu still offers to open preview after playing.
    QCOMPARE(texts(f.select(f.list()->deviceItem(QStringLiteral("CLOUDNVR")))),
             QStringList{"Open all video preview"});
}

// QTEST_MAIN creates the application and runs every private slot as a test.
QTEST_MAIN(tst_DeviceListMenus)
#include "tst_DeviceListMenus.moc"
