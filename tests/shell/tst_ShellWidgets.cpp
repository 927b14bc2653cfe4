/*
 * Checks the shell's smaller widgets one by one: the skinned button style sheet, the message box,
 * the image-drawn PushButton, DropShadowWidget dialogs, the lock screen, the about box, the
 * configuration labels and the ToolPage tabs. initTestCase fixes g_appDir at a made-up path, so
 * expected skin paths are literal strings, and sends AppSettings to a temporary ini file. An
 * EventSink serves as the parent of labels and tabs; the events they post reach it once
 * sendPostedEvents is called. Tests that change g_loginType or g_appTitle set them back at the
 * end.
 */
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "shell/AboutWidget.h"
#include "shell/LockScreenWidget.h"
#include "shell/ToolPage.h"
#include "widgets/DropShadowWidget.h"
#include "widgets/PushButton.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/QSysConfigLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records the KorvaneEvents posted to it.
class EventSink : public QWidget
{
public:
    // Appended in delivery order, one pair per event.
    QList<QPair<int, int>> received; // type, payload

protected:
    // Qt calls customEvent for user event types; each one the sink gets is read as a KorvaneEvent
    // for its number.
    void customEvent(QEvent *event) override
    {
        received << qMakePair(static_cast<int>(event->type()),
                              static_cast<KorvaneEvent *>(event)->number());
    }
};

// DropShadowWidget is used through this subclass, which only inherits its constructors.
class TestDialog : public DropShadowWidget
{
public:
    using DropShadowWidget::DropShadowWidget;
};

// Sent directly rather than through QTest, so the global position is exact. A release carries no
// held buttons, as it does when a real button comes up.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &globalPos)
{
    QMouseEvent event(type,
                      target->mapFromGlobal(globalPos),
                      globalPos,
                      button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Line widgets show their colour through the Window role of their palette.
QColor lineColour(QWidget *line)
{
    return line->palette().color(QPalette::Window);
}
} // namespace

class tst_ShellWidgets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The made-up path becomes the prefix of every expected skin folder in buttonStyle.
        g_appDir = QStringLiteral("/opt/kv");
        // m_dir lives for the whole run, so settings written by any test go to the same temporary
        // file.
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
    }

    // --- setPushButtonStyle --------------------------------------------------
    void buttonStyle_data()
    {
        // Groups 0 to 3 pick a folder under g_appDir/Skin/Default; any other group, negative
        // included, gets bare file names.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("folder");
        QTest::newRow("login") << 0 << "/opt/kv/Skin/Default/Login/";
        QTest::newRow("main window") << 1 << "/opt/kv/Skin/Default/MainWinodw/";
        QTest::newRow("playback") << 2 << "/opt/kv/Skin/Default/Playback/";
        QTest::newRow("ptz") << 3 << "/opt/kv/Skin/Default/PTZ/";
        QTest::newRow("other group: bare names") << 7 << "";
        QTest::newRow("negative group") << -1 << "";
    }
    void buttonStyle()
    {
        QFETCH(int, group);
        QFETCH(QString, folder);
        QPushButton button;
        // Strong focus is set first, so the check below shows setPushButtonStyle turning it off.
        button.setFocusPolicy(Qt::StrongFocus);
        setPushButtonStyle(&button, group, "ptz_up.png", "ptz_upP.png", "ptz_upA.png");
        // Compared character for character, spacing and trailing space included.
        const QString expected
                = "QPushButton {border-image:url(" + folder
                  + "ptz_up.png); font-size:12px;} QPushButton:hover:pressed {border-image:url("
                  + folder
                  + "ptz_upP.png);font-size:12px;} QPushButton:hover:!pressed {border-image:url("
                  + folder + "ptz_upA.png);font-size:12px;} ";
        QCOMPARE(button.styleSheet(), expected);
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    }

    // --- QNvrWebMessageBox ---------------------------------------------------
    void messageBoxLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short text: 100 pixel minimum") << "Hi";
        QTest::newRow("long text")
                << "Configuration failure, the device did not answer in time at all";
    }
    void messageBoxLayout()
    {
        QFETCH(QString, text);
        QNvrWebMessageBox box;
        box.setCancelVisible(true);
        box.setMessage(text);
        // Measured in the label's own font, which the box's sheet may set.
        const int w = qMax(100, QFontMetrics(box.textLabel()->font()).horizontalAdvance(text));
        QCOMPARE(box.size(), QSize(w + 50, 70));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        // Buttons sit around the centre of the box. For "Hi" the box is 150 wide and c is 75, so
        // OK is at 75 - 38 = 37 and Cancel at 75 + 42 = 117.
        const int c = (w + 50) / 2;
        QCOMPARE(box.okButton()->geometry(), QRect(c - 38, 35, 75, 23));
        QCOMPARE(box.cancelButton()->geometry(), QRect(c + 42, 35, 75, 23));
        QCOMPARE(box.textLabel()->geometry(), QRect(20, 10, w + 10, 20));
        QCOMPARE(static_cast<QLabel *>(box.textLabel())->text(), text);
        if (text == "Hi") {
            QCOMPARE(box.size(), QSize(150, 70));
            QCOMPARE(box.okButton()->x(), 37);
            QCOMPARE(box.cancelButton()->x(), 117);
        }
        box.close();
        // Closing lifts the fixed size, so the minimum goes back to 0 x 0.
        QCOMPARE(box.minimumSize(), QSize(0, 0));
    }
    void messageBoxResult_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << 0 << int(QDialog::Accepted);
        QTest::newRow("Cancel") << 1 << int(QDialog::Rejected);
        QTest::newRow("window closed") << 2 << int(QDialog::Rejected);
    }
    void messageBoxResult()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        QNvrWebMessageBox box;
        box.setTitle("Hint");
        box.setCancelVisible(true);
        box.setMessage("Configuration success");
        QCOMPARE(box.windowTitle(), QString("Hint"));
        QVERIFY(!(box.windowFlags() & Qt::WindowContextHelpButtonHint));
        // A zero timer runs inside exec's own event loop, once the dialog is up; acting before
        // exec would leave exec waiting.
        QTimer::singleShot(0, &box, [&box, how] {
            if (how == 0)
                QTest::mouseClick(box.okButton(), Qt::LeftButton);
            else if (how == 1)
                QTest::mouseClick(box.cancelButton(), Qt::LeftButton);
            else
                box.close();
        });
        QCOMPARE(box.exec(), result);
    }
    void messageBoxHidesCancelByDefault()
    {
        QNvrWebMessageBox box;
        box.show();
        // Cancel stays hidden unless setCancelVisible(true) is called.
        QVERIFY(!box.cancelButton()->isVisible());
        QVERIFY(static_cast<QLabel *>(box.textLabel())->text().isEmpty());
    }

    // --- PushButton ----------------------------------------------------------
    void skinnedButtonLooks()
    {
        PushButton button;
        button.setCaption("Add");
        QCOMPARE(button.text(), QString("Add"));
        button.setSkinImage("/no/such/image");
        // A missing image leaves the button at 0 x 0, so a size is set by hand.
        QCOMPARE(button.size(), QSize(0, 0));
        button.setFixedSize(75, 23);
        button.show();
        QSignalSpy clicks(&button, &QAbstractButton::clicked);

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&button, &enter);
        QCOMPARE(button.look(), int(PushButton::Hover));
        // Only the left button presses: a right press leaves the look at Hover.
        QTest::mousePress(&button, Qt::RightButton);
        QCOMPARE(button.look(), int(PushButton::Hover));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.look(), int(PushButton::Pressed));
        // A release outside the button clicks nothing and leaves the look at Pressed.
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200)); // outside
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(button.look(), int(PushButton::Pressed));
        // A release inside emits clicked with checked false and returns the look to Hover.
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().first().toBool(), false);
        QCOMPARE(button.look(), int(PushButton::Hover));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        QCOMPARE(button.look(), int(PushButton::Normal));
        QVERIFY(!button.grab().isNull()); // paints without images
    }
    void skinnedButtonTakesImageSize()
    {
        QTemporaryDir dir;
        QImage image(31, 17, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Saved as PNG under a name with no extension, so setSkinImage is handed exactly that
        // name; the button takes the image's 31 x 17 size.
        QVERIFY(image.save(dir.filePath("btn"), "PNG")); // the exact path, no extension
        PushButton button;
        button.setSkinImage(dir.filePath("btn"));
        QCOMPARE(button.size(), QSize(31, 17));
    }

    // --- DropShadowWidget ----------------------------------------------------
    void dialogDrag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left button drags") << int(Qt::LeftButton) << true;
        QTest::newRow("right button does not") << int(Qt::RightButton) << false;
    }
    void dialogDrag()
    {
        QFETCH(int, button);
        QFETCH(bool, moves);
        TestDialog dialog;
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(235, 235, 235));
        dialog.resize(200, 100);
        dialog.move(100, 100);
        dialog.show();
        const QPoint start = dialog.pos();
        const auto b = static_cast<Qt::MouseButton>(button);
        // A press 10,10 into the dialog and a move to 40,30 give a shift of 30,20 when the left
        // button drags.
        sendMouse(&dialog, QEvent::MouseButtonPress, b, start + QPoint(10, 10));
        sendMouse(&dialog, QEvent::MouseMove, b, start + QPoint(40, 30));
        sendMouse(&dialog, QEvent::MouseButtonRelease, b, start + QPoint(40, 30));
        QCOMPARE(dialog.pos(), moves ? start + QPoint(30, 20) : start);
    }

    // The window manager's first answers can leave Qt's record of a frameless
    // dialog at the screen's corner: the dialog puts it back where it was
    // shown; a real move elsewhere (a drag) stays.
    void dialogKeepsItsShownPosition()
    {
        TestDialog dialog;
        dialog.resize(200, 100);
        dialog.move(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Moving the native window directly stands in for the window manager's early placement;
        // QTRY_COMPARE then polls until the dialog is back.
        dialog.windowHandle()->setPosition(0, 0);
        QTRY_COMPARE(dialog.pos(), QPoint(300, 200));
        dialog.move(420, 310);
        // After waiting 900 ms, the moved dialog must not have been returned to 300,200.
        QTest::qWait(900);
        QCOMPARE(dialog.pos(), QPoint(420, 310));
    }

    // --- Lock screen ---------------------------------------------------------
    void lockScreen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        // Only this string unlocks; a wrong one and an empty one are both refused.
        QTest::newRow("right password") << "907381" << true;
        QTest::newRow("wrong password") << "123456" << false;
        QTest::newRow("empty") << "" << false;
    }
    void lockScreen()
    {
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        LockScreenWidget lock;
        QCOMPARE(lock.size(), QSize(385, 187));
        QCOMPARE(lock.passwordEdit()->echoMode(), QLineEdit::Password);
        // The field is masked and takes at most 31 characters.
        QCOMPARE(lock.passwordEdit()->maxLength(), 31);
        lock.show();
        // Recorded before the shake, to check the animation's key frames against it.
        const QRect fieldAt = lock.passwordEdit()->geometry();
        lock.passwordEdit()->setText(typed);
        QTest::mouseClick(lock.okButton(), Qt::LeftButton);
        QCOMPARE(lock.isVisible(), !unlocks);
        if (unlocks) {
            QCOMPARE(lock.result(), int(QDialog::Accepted));
            return;
        }
        // A refused password starts one 500 ms geometry animation: the field goes 4 pixels left at
        // 0.1, 4 pixels right at 0.2 and ends where it started.
        auto animations = lock.findChildren<QPropertyAnimation *>();
        QCOMPARE(animations.size(), 1);
        QCOMPARE(animations.first()->duration(), 500);
        QCOMPARE(animations.first()->propertyName(), QByteArray("geometry"));
        QCOMPARE(animations.first()->keyValueAt(0.1).toRect(), fieldAt.translated(-4, 0));
        QCOMPARE(animations.first()->keyValueAt(0.2).toRect(), fieldAt.translated(4, 0));
        QCOMPARE(animations.first()->endValue().toRect(), fieldAt);
        QCOMPARE(lock.passwordEdit()->text(), typed); // text stays
    }
    void lockScreenIgnoresEscAndClose()
    {
        LockScreenWidget lock;
        lock.show();
        // Esc, close and reject all leave the lock visible; only the right password and OK hide
        // it.
        QTest::keyClick(&lock, Qt::Key_Escape);
        QVERIFY(lock.isVisible());
        lock.close();
        QVERIFY(lock.isVisible());
        lock.reject();
        QVERIFY(lock.isVisible());
        lock.passwordEdit()->setText("907381");
        QTest::mouseClick(lock.okButton(), Qt::LeftButton);
        QVERIFY(!lock.isVisible());
    }

    // --- About box -----------------------------------------------------------
    void aboutTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        // The version label begins with the title exactly as given, case included.
        QTest::newRow("default title") << "Korvane"
                                       << "Korvane_1.0.1.2_20181130";
        QTest::newRow("other title") << "Site Monitor"
                                     << "Site Monitor_1.0.1.2_20181130";
        QTest::newRow("case counts") << "korvane"
                                     << "korvane_1.0.1.2_20181130";
        QTest::newRow("short title") << "KV"
                                     << "KV_1.0.1.2_20181130";
    }
    void aboutTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, version);
        g_appTitle = title;
        AboutWidget about;
        QCOMPARE(about.titleLabel()->text(), title);
        QCOMPARE(about.versionLabel()->text(), version);
        QCOMPARE(about.size(), QSize(288, 150));
        // Restored so later tests and widgets see the default title.
        g_appTitle = "Korvane";
    }
    void aboutEnds_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("close button") << false;
        QTest::newRow("Esc") << true;
    }
    void aboutEnds()
    {
        QFETCH(bool, byEsc);
        AboutWidget about;
        QTimer::singleShot(0, &about, [&about, byEsc] {
            if (byEsc)
                QTest::keyClick(&about, Qt::Key_Escape);
            else
                QTest::mouseClick(about.closeButton(), Qt::LeftButton);
        });
        // Both the close button and Esc end exec with Rejected.
        QCOMPARE(about.exec(), int(QDialog::Rejected));
        QVERIFY(!about.isVisible());
    }

    // --- QSysConfigLabel -----------------------------------------------------
    void configLabelEvents_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        // Indices 0 to 17 are split between categories and items; 18 and -1 lie outside and post
        // nothing.
        for (int index : {0, 4, 7, 9, 11, 14})
            QTest::addRow("category %d", index) << index << int(EVENT_CONFIG_CATEGORY_ENTER);
        for (int index : {1, 2, 3, 5, 6, 8, 10, 12, 13, 15, 16, 17})
            QTest::addRow("item %d", index) << index << int(EVENT_CONFIG_ITEM_ENTER);
        QTest::newRow("beyond the table") << 18 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void configLabelEvents()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        EventSink sink;
        // The sink is the label's parent and deletes it.
        auto *label = new QSysConfigLabel(index, "General", "", "", &sink);
        QCOMPARE(label->index(), index);
        QCOMPARE(label->textLabel()->text(), QString("General"));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
        // Delivers the event that Enter posted, so the sink has it before the checks.
        QCoreApplication::sendPostedEvents(&sink);
        if (type == 0) {
            QVERIFY(sink.received.isEmpty());
        } else {
            QCOMPARE(sink.received.size(), 1);
            QCOMPARE(sink.received.first(), qMakePair(type, index));
        }
        // Every label, with or without an event, is emphasised.
        QCOMPARE(label->textLabel()->palette().color(QPalette::WindowText), QColor(236, 108, 0));
        QCOMPARE(label->textLabel()->font().pointSize(), 12);
        QVERIFY(label->textLabel()->font().bold());
    }
    void configLabelRenumbered()
    {
        EventSink sink;
        QSysConfigLabel label(1, "General", "", "", &sink);
        // The index is read again on Enter: 4 is a category, so a label built as item 1 now posts
        // a category event with 4.
        label.setIndex(4);
        label.setText("Channel");
        QCOMPARE(label.textLabel()->text(), QString("Channel"));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&label, &enter);
        QCoreApplication::sendPostedEvents(&sink);
        QCOMPARE(sink.received,
                 (QList<QPair<int, int>>{qMakePair(int(EVENT_CONFIG_CATEGORY_ENTER), 4)}));
    }
    void configLabelLines()
    {
        QWidget parent;
        QSysConfigLabel category(0, "Network", "", "", &parent);
        QSysConfigLabel item(1, "General", "", "", &parent);
        // Before any placement an item's text is green on a 235 grey background.
        QCOMPARE(item.textLabel()->palette().color(QPalette::WindowText), QColor(28, 169, 54));
        QCOMPARE(item.palette().color(QPalette::Window), QColor(235, 235, 235));
        // For a 120 x 50 label the lines are 1 pixel thick on its edges; top and bottom run
        // between the side lines, 118 wide, and the text fills the 118 x 48 inside.
        category.setLabelGeometry(10, 20, 120, 50);
        item.setLabelGeometry(10, 70, 120, 50);
        QCOMPARE(category.geometry(), QRect(10, 20, 120, 50));
        QCOMPARE(category.leftLine()->geometry(), QRect(0, 0, 1, 50));
        QCOMPARE(category.topLine()->geometry(), QRect(1, 0, 118, 1));
        QCOMPARE(category.rightLine()->geometry(), QRect(119, 0, 1, 50));
        QCOMPARE(category.bottomLine()->geometry(), QRect(1, 49, 118, 1));
        QCOMPARE(category.textLabel()->geometry(), QRect(1, 1, 118, 48));
        // Placing a label blackens only its right edge, category or item.
        for (QSysConfigLabel *label : {&category, &item}) {
            QCOMPARE(lineColour(label->rightLine()), QColor(Qt::black));
            QCOMPARE(lineColour(label->leftLine()), QColor(Qt::white));
            QCOMPARE(lineColour(label->topLine()), QColor(Qt::white));
            QCOMPARE(lineColour(label->bottomLine()), QColor(Qt::white));
        }

        item.setBorderLines(true, true, false, true);
        // After this call the left line is black and the right one white.
        QCOMPARE(lineColour(item.leftLine()), QColor(Qt::black));
        QCOMPARE(lineColour(item.rightLine()), QColor(Qt::white));
        // In the grey form a true flag gives black and a false one 235 grey.
        item.setBorderLinesGrey(true, false, false, true);
        QCOMPARE(lineColour(item.leftLine()), QColor(0, 0, 0));
        QCOMPARE(lineColour(item.topLine()), QColor(235, 235, 235));
        QCOMPARE(lineColour(item.rightLine()), QColor(235, 235, 235));
        QCOMPARE(lineColour(item.bottomLine()), QColor(0, 0, 0));

        // Only the colour changes; the label keeps its 10-point bold font.
        item.setTextColor(QColor(30, 136, 229));
        QCOMPARE(item.textLabel()->palette().color(QPalette::WindowText), QColor(30, 136, 229));
        QCOMPARE(item.textLabel()->font().family(), QString("Timers"));
        QCOMPARE(item.textLabel()->font().pointSize(), 10);
        QVERIFY(item.textLabel()->font().bold());
    }

    // --- ToolPage ------------------------------------------------------------
    void toolPageTabs_data()
    {
        QTest::addColumn<int>("loginType");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("caption");
        QTest::newRow("local 0") << 0 << 0 << "tp_MainView.png"
                                 << "Main View";
        QTest::newRow("local 1") << 0 << 1 << "tp_DeviceManagement.png"
                                 << "Device Manage";
        QTest::newRow("local 2") << 0 << 2 << "tp_Playback.png"
                                 << "Local Video Playback";
        QTest::newRow("local 3") << 0 << 3 << "tp_RemotePlayback.png"
                                 << "Device Video Playback";
        QTest::newRow("local 4") << 0 << 4 << "tp_RecordSchedule.png"
                                 << "Record Schedule";
        QTest::newRow("local 5") << 0 << 5 << "tp_SystemConfiguration.png"
                                 << "Sys.Setting";
        // An index past the log-in's pages, 6 for local or 3 for platform, falls back to the main
        // view.
        QTest::newRow("local other") << 0 << 6 << "tp_MainView.png"
                                     << "Main View";
        QTest::newRow("platform 0") << 1 << 0 << "tp_MainView.png"
                                    << "Main View";
        QTest::newRow("platform 1") << 1 << 1 << "tp_RemotePlayback.png"
                                    << "Device Video Playback";
        QTest::newRow("platform 2") << 1 << 2 << "tp_SystemConfiguration.png"
                                    << "Sys.Setting";
        QTest::newRow("platform other") << 1 << 3 << "tp_MainView.png"
                                        << "Main View";
    }
    void toolPageTabs()
    {
        QFETCH(int, loginType);
        QFETCH(int, index);
        QFETCH(QString, image);
        QFETCH(QString, caption);
        // Read when the tab is built, so it is set first and put back to Local afterwards.
        g_loginType = LoginType(loginType);
        EventSink owner;
        ToolPage tab(index, &owner);
        QCOMPARE(tab.imageName(), image);
        QCOMPARE(tab.captionLabel()->text(), caption);
        g_loginType = LoginType::Local;
    }
    void toolPageClicks()
    {
        EventSink owner;
        auto *tab = new ToolPage(3, &owner);
        tab->setGeometry(230, 0, 145, 80);
        // A 40 x 40 icon centred in the 145-wide tab: (145 - 40) / 2 = 52, with the 140-wide
        // caption 2 pixels in.
        tab->layoutLabels();
        QCOMPARE(tab->imageLabel()->geometry(), QRect(52, 12, 40, 40));
        QCOMPARE(tab->captionLabel()->geometry(), QRect(2, 60, 140, 20));
        owner.show();
        // A right click posts nothing; a left click posts EVENT_SWITCH_PAGE with the tab's index,
        // 3.
        QTest::mouseClick(tab, Qt::RightButton);
        QCoreApplication::sendPostedEvents(&owner);
        QVERIFY(owner.received.isEmpty());
        QTest::mouseClick(tab, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(&owner);
        QCOMPARE(owner.received.size(), 1);
        QCOMPARE(owner.received.first(), qMakePair(int(EVENT_SWITCH_PAGE), 3));
        tab->setSelected(true); // missing icon files leave the icon empty
        // The caption stays as it was after selection.
        QVERIFY(tab->imageLabel()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(tab->captionLabel()->text(), QString("Device Video Playback"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(tst_ShellWidgets)
#include "tst_ShellWidgets.moc"
