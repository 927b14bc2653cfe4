// The console bar under the grid: button places, layout and full-screen
// events, and the stop-all button.
#include "LiveViewFakes.h"

#include "common/Globals.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainViewConsoleForm.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Builds a laid-out but unshown page over a registry whose Default group has id 3 and flags 0 and
// 1. The fake stream hook is installed before the page is made and removed only after the page is
// destroyed, so the page never runs without it.
struct ConsoleFixture
{
    RegistryFixture reg;
    FakeLiveStreams streams;
    std::unique_ptr<MainView> page;

    ConsoleFixture()
    {
        setLiveStreams(&streams);
        reg.addGroup("Default", 3, 0, 1);
        page.reset(new MainView(nullptr, &reg.registry, &reg.store));
        page->resize(1029, 740);
        page->layoutWidgets();
    }
    ~ConsoleFixture()
    {
        page.reset();
        setLiveStreams(nullptr);
    }
    MainViewConsoleForm *console() const { return page->console(); }
};

} // namespace

class tst_MainViewConsoleForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and undoes the platform login that platformHides64Only sets.
    void cleanup() { g_loginType = LoginType::Local; }
    void buttonPlaces_data();
    void buttonPlaces();
    void platformHides64Only();
    void layoutClicksPostEvents();
    void fullScreenButton();
    void stopAllClearsCellsAndGroupFlags();
};

// Buttons are 32 wide and step by 36 from the bar's right end. 64 sits 47 from the end and 49 one
// step further at 83. 16 is three steps past that at 191 (via 36 and 25), 10 is two more at 263,
// and 1 is five more at 443 (via 9, 8, 6 and 4).
void tst_MainViewConsoleForm::buttonPlaces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    // The bar is 1029 - 221 - 12 = 796 wide.
    QTest::newRow("64") << 64 << 796 - 47;
    QTest::newRow("49") << 49 << 796 - 83;
    QTest::newRow("16") << 16 << 796 - 191;
    QTest::newRow("10") << 10 << 796 - 263;
    QTest::newRow("1") << 1 << 796 - 443;
}

void tst_MainViewConsoleForm::buttonPlaces()
{
    QFETCH(int, count);
    QFETCH(int, x);
    ConsoleFixture f;
    // The bar takes the bottom 40 pixels of the 740-high page. The full-screen and stop buttons
    // sit at its left, also 36 apart.
    QCOMPARE(f.console()->geometry(), QRect(229, 700, 796, 40));
    QCOMPARE(f.console()->layoutButton(count)->geometry(), QRect(x, 3, 32, 32));
    QCOMPARE(f.console()->fullButton()->geometry(), QRect(15, 3, 32, 32));
    QCOMPARE(f.console()->stopButton()->geometry(), QRect(51, 3, 32, 32));
    QVERIFY(f.console()->patrolButton()->isHidden());
    QVERIFY(f.console()->recordButton()->isHidden());
    QCOMPARE(f.console()->fullButton()->toolTip(), QStringLiteral("Full screen"));
    QCOMPARE(f.console()->stopButton()->toolTip(), QStringLiteral("Stop All"));
}

void tst_MainViewConsoleForm::platformHides64Only()
{
    // Set before the fixture, because the page places its buttons while it is built.
    g_loginType = LoginType::Platform;
    ConsoleFixture f;
    QVERIFY(f.console()->layoutButton(64)->isHidden());
    QVERIFY(!f.console()->layoutButton(49)->isHidden());
    // Hiding 64 does not shift the others: 49 keeps its place.
    QCOMPARE(f.console()->layoutButton(49)->geometry(), QRect(796 - 83, 3, 32, 32));
}

void tst_MainViewConsoleForm::layoutClicksPostEvents()
{
    ConsoleFixture f;
    MainviewVideoWidget *grid = f.page->videoWidget();
    QTest::mouseClick(f.console()->layoutButton(16), Qt::LeftButton);
    // The grid starts at 9 cells. The click only posts the layout event, so nothing changes until
    // the loop runs, and then the later click, 4, wins.
    QCOMPARE(grid->cellCount(), 9); // posted, not handled yet
    QTest::mouseClick(f.console()->layoutButton(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(grid->cellCount(), 4);
    QVERIFY(grid->isPlayStatusChanged());
    // The page was never shown, so visibility is checked relative to the grid.
    QVERIFY(grid->cell(3)->isVisibleTo(grid));
    QVERIFY(grid->cell(4)->isHidden());
    // The active layout's button shows as such, whoever set the layout.
    const auto onlyChecked = [&f](int count) {
        for (int n : {1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49, 64}) {
            if (f.console()->layoutButton(n)->isChecked() != (n == count))
                return false;
        }
        return true;
    };
    QVERIFY(onlyChecked(4));
    // Clicking the active button again leaves it checked rather than toggling it off.
    QTest::mouseClick(f.console()->layoutButton(4), Qt::LeftButton); // the active one again
    QCoreApplication::processEvents();
    QVERIFY(onlyChecked(4));
    // Set directly on the grid, with no button pressed, and the buttons still follow.
    grid->setScreenNum(16);
    QVERIFY(onlyChecked(16));
    for (int n : {1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49, 64})
        QVERIFY(!f.console()->layoutButton(n)->toolTip().isEmpty());
}

void tst_MainViewConsoleForm::fullScreenButton()
{
    ConsoleFixture f;
    // The click takes effect through the event loop, while turning full screen off needs no event.
    QTest::mouseClick(f.console()->fullButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(f.page->isVideoFullScreen());
    f.page->setVideoFullScreen(false);
    QVERIFY(!f.page->isVideoFullScreen());
}

void tst_MainViewConsoleForm::stopAllClearsCellsAndGroupFlags()
{
    ConsoleFixture f;
    MainviewVideoWidget *grid = f.page->videoWidget();
    int clears = 0;
    // The first handler sums its argument into clears; the second is left empty.
    grid->setPlayStatusHandlers([&](int how) { clears += how; }, {});
    grid->playChannel(f.reg.addDevice("10.0.0.1"));
    grid->playChannel(f.reg.addDevice("10.0.0.2"));

    QTest::mouseClick(f.console()->stopButton(), Qt::LeftButton);
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        QVERIFY(!grid->cell(i)->isBound());
    // clears rises by 1 per stop-all click. The group's row is stored once, with id 3 and video 0.
    QCOMPARE(clears, 1);
    const DeviceNode *group
            = DeviceTreeItem::nodeOf(f.page->deviceList()->groupItem(QStringLiteral("Default")));
    QCOMPARE(int(group->playFlag), 0);
    QCOMPARE(f.reg.store.saved.size(), 1);
    QCOMPARE(f.reg.store.saved[0].id, 3);
    QCOMPARE(f.reg.store.saved[0].video, 0);

    // Works as well with nothing playing.
    QTest::mouseClick(f.console()->stopButton(), Qt::LeftButton);
    // The handler runs even when no cell was bound.
    QCOMPARE(clears, 2);
}

QTEST_MAIN(tst_MainViewConsoleForm)
#include "tst_MainViewConsoleForm.moc"
