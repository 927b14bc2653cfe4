/*
 * Exercises MainWindow through Qt Test slots, with init run before each one to point the program
 * folder at an empty temporary directory and to select a local log-in, so texts stay in plain
 * English and no skin loads. A test builds the window and calls initWindow with a log-in type to
 * create the pages and tabs. It then shows the window and checks geometry, page switching by
 * posted KorvaneEvents or tab clicks, the static resize rules and the autostart entry. The polish
 * test installs PolishCount as the application style and counts each widget's polishes, leaving
 * out the widgets that existed before initWindow. The globals g_loginType, g_mainWindow, g_appDir
 * and g_autoRun are shared with MainWindow; tests that change them either set them before building
 * a window or put them back.
 */
#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "common/ReplayWindow.h"
#include "shell/MainWindow.h"
#include "shell/ToolPage.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The application's style, counting the polishes of each widget: a style
// sheet's style polishes through its base, this style, so every polish of a
// widget, with or without a sheet, passes here.
class PolishCount : public QProxyStyle
{
public:
    // Fusion as the base gives the same drawing on every platform, and QProxyStyle takes ownership
    // of the style it wraps.
    PolishCount()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {}
    using QProxyStyle::polish;
    void polish(QWidget *widget) override
    {
        // operator[] inserts a zeroed entry the first time an address is seen. The pointer is
        // stored again on each call so readers can tell whether the widget still exists.
        Polished &seen = m_seen[widget];
        seen.widget = widget;
        ++seen.times;
        // Forwarding keeps the base style's own polishing, so counting does not change how widgets
        // look.
        QProxyStyle::polish(widget);
    }
    struct Polished
    {
        QPointer<QWidget> widget; // null once the widget is gone
        int times = 0;
    };
    // Read after the window is shown; entries of deleted widgets remain, with a null widget.
    const QHash<const QWidget *, Polished> &seen() const { return m_seen; }

private:
    // Keyed by the raw address because a QPointer turns null when its widget dies and cannot serve
    // as a lasting key.
    QHash<const QWidget *, Polished> m_seen;
};

// Whether the widget belongs to the window, also inside a dialog, menu or
// popup of it (which isAncestorOf leaves out), but not in a combo box's
// popup: Qt itself moves the list it makes for a combo box there, and the
// list's scroll bars, polished when it was made, are polished again.
bool ownWidgetOf(const QWidget *widget, const QWidget *window)
{
    // parentWidget of a dialog or menu is the widget that owns it, so this walk crosses window
    // boundaries that isAncestorOf stops at.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        // inherits compares the class name as a string, since the private container class is not
        // available to the test.
        if (w->inherits("QComboBoxPrivateContainer"))
            return false;
        if (w == window)
            return true;
    }
    // A top-level reached without meeting the window: the widget belongs to another window.
    return false;
}

// A local playback window of nothing.
class BlankReplayWindow : public ReplayWindow
{
public:
    // The widget is a child of the page, so the page deletes it; the playback calls do nothing.
    explicit BlankReplayWindow(QWidget *page)
        : m_widget(new QWidget(page))
    {}
    QWidget *widget() override { return m_widget; }
    void stopAllReplay() override {}
    void cleanup() override {}

private:
    QWidget *m_widget;
};

} // namespace

// Qt Test runs the private slots in declaration order, calling init before each one and each _data
// slot before its test.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_emptyProgramDir; // no skins, no translations: plain English texts

    // MainWindow reads this variable when it is constructed, so it has to be set before each
    // window is built.
    void useProgramDir(const QString &dir) { qputenv("KORVANE_APP_DIR", dir.toUtf8()); }

private slots:
    void init()
    {
        // Reset here because screenshot and the polish test point the variable at folders of their
        // own, and other tests change g_loginType.
        useProgramDir(m_emptyProgramDir.path());
        g_loginType = LoginType::Local;
    }

    void screenshot()
    {
        const QString bin = qEnvironmentVariable("KORVANE_BIN");
        // The test needs a built program folder; a known skin image serves as the proof that one
        // is there.
        if (bin.isEmpty() || !QFile::exists(bin + "/Skin/Default/MainWinodw/mw_title.png"))
            QSKIP("program folder with skin images not found (KORVANE_BIN)");
        // A program folder of the test's own that reads the built skins,
        // translations and style sheet: the window writes its database and
        // settings there, never into the built one.
        QTemporaryDir programDir;
        QVERIFY(programDir.isValid());
        const QDir built(bin);
        // Skins, translations, the style sheet and the icon are linked, not copied, to keep setup
        // cheap.
        for (const QString &name : built.entryList({"Skin", "*.qm", "replay.css", "korvane.ico"},
                                                   QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
            QVERIFY(QFile::link(built.filePath(name), programDir.filePath(name)));
        // The ini file is copied, not linked, since a write through a link would change the built
        // file.
        QVERIFY(QFile::copy(built.filePath("korvane.ini"), programDir.filePath("korvane.ini")));
        useProgramDir(programDir.path());
        MainWindow window;
        window.initWindow(LoginType::Local);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.size(), window.size());
        QVERIFY(shot.width() > 300 && shot.height() > 200);

        // Saved beside the test binary so the picture can be looked at after a run.
        const QString folder = QCoreApplication::applicationDirPath() + "/artifacts";
        QDir().mkpath(folder);
        QVERIFY(shot.save(folder + "/mainwindow.png"));

        // Not blank: the title band, tabs and page differ in colour.
        QSet<QRgb> colours;
        // Every fourth pixel on each axis: a 1200 x 800 shot gives 300 x 200 = 60000 samples.
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
        // The title band is drawn from its skin image (dark), the page below it is light.
        QVERIFY(qGray(shot.pixel(shot.width() - 120, 40)) < 100);
        QVERIFY(qGray(shot.pixel(shot.width() / 2, shot.height() - 20)) > 200);
    }

    void constructionWithoutPages()
    {
        // Without initWindow the constructor alone sets g_mainWindow and g_appDir, builds the menu
        // and creates no pages.
        MainWindow window;
        QCOMPARE(g_mainWindow, &window);
        QCOMPARE(g_appDir, m_emptyProgramDir.path());
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.palette().color(QPalette::Window), QColor(235, 235, 235));
        QVERIFY(!window.page(0));
        QVERIFY(!window.isVisible());
        // Lambda run at once; separators become "-" so their positions in the menu are checked
        // too.
        const QStringList actions = [&] {
            QStringList texts;
            for (QAction *action : window.menu()->actions())
                texts << (action->isSeparator() ? QString("-") : action->text());
            return texts;
        }();
        QCOMPARE(actions,
                 (QStringList{"Boot Automatic", "Lock screen", "Change user", "-", "About"}));
        QVERIFY(window.bootAutomaticAction()->isCheckable());
        QVERIFY(!window.bootAutomaticAction()->isChecked());
    }

    void pagesByLoginType_data()
    {
        QTest::addColumn<int>("loginType");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("secondTab");
        // Log-in type 0 is local and 1 platform, as the row names say.
        QTest::newRow("local") << 0 << 6 << "Device Manage";
        QTest::newRow("platform") << 1 << 3 << "Device Video Playback";
    }
    void pagesByLoginType()
    {
        QFETCH(int, loginType);
        QFETCH(int, pages);
        QFETCH(QString, secondTab);
        // Set before construction because the pages read g_loginType, as toolPageTabs shows for a
        // tab's caption.
        g_loginType = LoginType(loginType);
        MainWindow window;
        window.initWindow(LoginType(loginType));
        window.show();
        QCOMPARE(window.pageCount(), pages);
        // Runs through index 5 so a platform log-in's missing pages 3 to 5 are seen to be null.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window.page(i) != nullptr, i < pages);
            QCOMPARE(window.tab(i) != nullptr, i < pages);
        }
        QCOMPARE(window.tab(1)->captionLabel()->text(), secondTab);
        // Tabs start at x 230 and are 145 wide while maximised: tab 1 is at 230 + 145 = 375.
        QCOMPARE(window.tab(1)->geometry(), QRect(230 + 145, 0, 145, 80));
        QVERIFY(window.page(0)->isVisible());
        // The page sits under the 80-high tabs with a 2-pixel gap and a 1-pixel margin on the left
        // and right.
        QCOMPARE(window.page(0)->geometry(),
                 QRect(1, 82, window.width() - 2, window.height() - 82));
        auto *close = window.findChild<QPushButton *>("m_btnClose");
        // The close button is 15 x 15, 2 pixels from the top and right edges: x = width - 17.
        QCOMPARE(close->geometry(), QRect(window.width() - 17, 2, 15, 15));
    }

    // A log-in as the client does it: the window was made, and polished by
    // the log-in dialog's event loop, before its pages, and a local log-in's
    // playback window makes the sheet the application's too. The window's
    // sheet reaches every page, each widget the pages bring polished once (a
    // sheet set after them polished each again), and the tabs keep the
    // backgrounds they were given (polished before that, a tab takes its
    // default background back when it is first shown).
    void logInPolishesEachWidgetOnce_data()
    {
        QTest::addColumn<int>("loginType");
        QTest::newRow("local") << int(LoginType::Local);
        QTest::newRow("platform") << int(LoginType::Platform);
    }
    void logInPolishesEachWidgetOnce()
    {
        QFETCH(int, loginType);
        // One rule reaches menus, the other only labels inside pages, so the sheet touches both
        // popups and page widgets.
        const QByteArray sheet = "QMenu { border: 1px solid #a8b3bf; }\n"
                                 "ToolPage QLabel { color: #e8f1fa; }\n";
        QTemporaryDir programDir;
        QVERIFY(programDir.isValid());
        QFile css(programDir.filePath("replay.css"));
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.write(sheet);
        css.close();
        // The selected tab's background picture.
        QVERIFY(QDir().mkpath(programDir.filePath("Skin/Default/MainWinodw")));
        // A 4 x 4 solid picture is enough; only the brush's texture style is checked.
        QImage back(4, 4, QImage::Format_RGB32);
        back.fill(QColor(30, 60, 90));
        QVERIFY(back.save(programDir.filePath("Skin/Default/MainWinodw/mw_back.png")));
        useProgramDir(programDir.path());
        g_loginType = LoginType(loginType);
        // The lambda captures the sheet by value, so the bytes stay valid after this test returns.
        setLocalReplayWindowFactory([sheet](QWidget *page) -> ReplayWindow * {
            qApp->setStyleSheet(QString::fromUtf8(sheet));
            return new BlankReplayWindow(page);
        });
        auto *count = new PolishCount;
        // setStyle with a pointer makes the application the owner and deletes the previous style.
        QApplication::setStyle(count); // the application owns it
        // The guard runs on every exit, also when a QVERIFY returns early, so later tests get no
        // factory, no sheet and a fresh Fusion style.
        const auto restore = qScopeGuard([] {
            setLocalReplayWindowFactory({});
            qApp->setStyleSheet(QString());
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        });
        QStringList twice;
        {
            MainWindow window;
            QCoreApplication::processEvents(); // the log-in dialog's loop
            QVERIFY(window.testAttribute(Qt::WA_WState_Polished));
            // The window and its title band, polished by now: not the pages'.
            QList<QWidget *> before = window.findChildren<QWidget *>();
            before << &window;
            window.initWindow(LoginType(loginType));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.styleSheet().contains("ToolPage QLabel"));
            // Kept only when polished more than once, still alive, inside the window and created
            // by initWindow.
            for (const PolishCount::Polished &seen : count->seen()) {
                if (seen.times > 1 && seen.widget && ownWidgetOf(seen.widget, &window)
                    && !before.contains(seen.widget))
                    twice << QStringLiteral("%1 \"%2\" %3x")
                                     .arg(seen.widget->metaObject()->className(),
                                          seen.widget->objectName())
                                     .arg(seen.times);
            }
            // The pages' widgets were counted at all.
            QVERIFY2(count->seen().size() > 200, qPrintable(QString::number(count->seen().size())));
            // Tab 0 is selected and uses the texture from mw_back.png; every other tab has a
            // transparent background, alpha 0.
            QCOMPARE(window.tab(0)->palette().brush(QPalette::Window).style(), Qt::TexturePattern);
            for (int i = 1; i < window.pageCount(); ++i)
                QCOMPARE(window.tab(i)->palette().color(QPalette::Window).alpha(), 0);
        }
        // Sorted so the report lists widgets in a stable order, showing at most ten of them.
        twice.sort();
        QVERIFY2(twice.isEmpty(),
                 qPrintable(QStringLiteral("%1 widgets polished more than once, e.g. %2")
                                    .arg(twice.size())
                                    .arg(twice.mid(0, 10).join(", "))));
    }

    void tabsSwitchPages()
    {
        MainWindow window;
        window.initWindow(LoginType::Local);
        window.show();
        // The event's number is the page index; sendPostedEvents delivers it at once instead of
        // waiting for an event loop.
        QCoreApplication::postEvent(&window, new KorvaneEvent(EVENT_SWITCH_PAGE, 3));
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.currentPage(), 3);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window.page(i)->isVisible(), i == 3);

        // A right click posts nothing, so the current page stays 3.
        QTest::mouseClick(window.tab(1), Qt::RightButton);
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.currentPage(), 3);
        QTest::mouseClick(window.tab(1), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.currentPage(), 1);
        QVERIFY(window.page(1)->isVisible());

        // A page index beyond the log-in's pages changes nothing.
        window.switchToolPage(6);
        QCOMPARE(window.currentPage(), 1);
    }

    void maximiseAndRestore()
    {
        MainWindow window;
        window.initWindow(LoginType::Local);
        window.show();
        // initWindow plus show leaves the window maximised, so the first click on the max button
        // restores it.
        QVERIFY(window.isMaximised());
        auto *max = window.findChild<QPushButton *>("m_btnMax");
        QTest::mouseClick(max, Qt::LeftButton);
        QVERIFY(!window.isMaximised());
        // Restored to 1024 x 768, tabs shrink to 120 wide: tab 2 is at 230 + 2 * 120 = 470.
        QCOMPARE(window.size(), QSize(1024, 768));
        QCOMPARE(window.tab(2)->geometry(), QRect(230 + 2 * 120, 0, 120, 80));
        // Restored, the page keeps x 1 and y 82 but ends 6 pixels before the right edge (1 + 1017
        // = 1018) and 5 before the bottom (82 + 681 = 763).
        QCOMPARE(window.page(0)->geometry(), QRect(1, 82, 1024 - 7, 768 - 87));
        QTest::mouseClick(max, Qt::LeftButton);
        QVERIFY(window.isMaximised());
        QCOMPARE(window.tab(2)->geometry(), QRect(230 + 2 * 145, 0, 145, 80));
    }

    void resizeRegions_data()
    {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<int>("region");
        // Window from (100, 100) to (1123, 867).
        QTest::newRow("top-left corner") << QPoint(101, 102) << int(MainWindow::RegionTopLeft);
        QTest::newRow("bottom-right corner")
                << QPoint(1123, 865) << int(MainWindow::RegionBottomRight);
        QTest::newRow("bottom-left corner")
                << QPoint(100, 867) << int(MainWindow::RegionBottomLeft);
        QTest::newRow("top-right corner") << QPoint(1121, 100) << int(MainWindow::RegionTopRight);
        QTest::newRow("left band") << QPoint(102, 500) << int(MainWindow::RegionLeft);
        QTest::newRow("just inside the left band")
                << QPoint(103, 500) << int(MainWindow::RegionInside);
        QTest::newRow("right band") << QPoint(1121, 500) << int(MainWindow::RegionRight);
        QTest::newRow("top band") << QPoint(500, 100) << int(MainWindow::RegionTop);
        QTest::newRow("bottom band") << QPoint(500, 866) << int(MainWindow::RegionBottom);
        QTest::newRow("inside") << QPoint(500, 500) << int(MainWindow::RegionInside);
    }
    void resizeRegions()
    {
        QFETCH(QPoint, p);
        QFETCH(int, region);
        // A static function of the corners and a global point, so no window is needed.
        QCOMPARE(MainWindow::resizeRegionAt(QPoint(100, 100), QPoint(1123, 867), p), region);
    }

    void resizeRules_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QPoint>("g");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("applied");
        const QSize desktop(1920, 1080);
        Q_UNUSED(desktop);
        // Window (100,100)-(1299,899): 1200 x 800; minimum size 1024 x 768.
        QTest::newRow("left edge moves") << int(MainWindow::RegionLeft) << QPoint(150, 500)
                                         << QRect(QPoint(150, 100), QPoint(1299, 899)) << true;
        QTest::newRow("left edge stops at the minimum width")
                << int(MainWindow::RegionLeft) << QPoint(276, 500)
                << QRect(QPoint(100, 100), QPoint(1299, 899)) << true;
        QTest::newRow("bottom-left skips the test but a narrow result is refused")
                << int(MainWindow::RegionBottomLeft) << QPoint(300, 900)
                << QRect(QPoint(300, 100), QPoint(1299, 899)) << false;
        QTest::newRow("right edge") << int(MainWindow::RegionRight) << QPoint(1400, 500)
                                    << QRect(QPoint(100, 100), QPoint(1399, 899)) << true;
        QTest::newRow("as wide as the desktop is refused")
                << int(MainWindow::RegionRight) << QPoint(2021, 500)
                << QRect(QPoint(100, 100), QPoint(2020, 899)) << false;
        QTest::newRow("higher than desktop minus 39 is refused")
                << int(MainWindow::RegionBottom) << QPoint(500, 1142)
                << QRect(QPoint(100, 100), QPoint(1299, 1141)) << false;
        QTest::newRow("top-right") << int(MainWindow::RegionTopRight) << QPoint(1350, 80)
                                   << QRect(QPoint(100, 80), QPoint(1349, 899)) << true;
    }
    void resizeRules()
    {
        QFETCH(int, region);
        QFETCH(QPoint, g);
        QFETCH(QRect, rect);
        QFETCH(bool, applied);
        const QRect result = MainWindow::resizedRect(
                region, QPoint(100, 100), QPoint(1299, 899), g, QSize(1024, 768));
        QCOMPARE(result, rect);
        QCOMPARE(MainWindow::acceptableResize(result, QSize(1920, 1080)), applied);
    }

    void bootAutomaticWritesTheAutostartEntry()
    {
        QTemporaryDir config;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        // The autostart file is written under XDG_CONFIG_HOME, so pointing it at a temporary
        // directory keeps the user's own entry untouched.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        MainWindow window;
        const bool before = g_autoRun;
        // Each trigger flips g_autoRun, the action's check mark and the file's presence together;
        // a second trigger returns all of them to their start.
        window.bootAutomaticAction()->trigger();
        QCOMPARE(g_autoRun, !before);
        QCOMPARE(window.bootAutomaticAction()->isChecked(), g_autoRun);
        QCOMPARE(QFile::exists(config.filePath("autostart/Korvane.desktop")), g_autoRun);
        window.bootAutomaticAction()->trigger();
        QCOMPARE(g_autoRun, before);
        QCOMPARE(QFile::exists(config.filePath("autostart/Korvane.desktop")), g_autoRun);
        qputenv("XDG_CONFIG_HOME", old);
    }

    void closingStopsEventHandling()
    {
        MainWindow window;
        window.initWindow(LoginType::Local);
        window.show();
        // After close the window handles no more events: the posted switch is ignored and page 0
        // stays current.
        window.close();
        QVERIFY(window.isClosing());
        QCoreApplication::postEvent(&window, new KorvaneEvent(EVENT_SWITCH_PAGE, 2));
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.currentPage(), 0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
