// Every text of the log-in dialog, the tab bar, the PTZ panel, the lock
// screen, the settings pages and the device page (buttons and column titles) is shown whole in each
// language: the text's width in its font against the room its widget gives it. A picture of each is
// left in the test folder (textfit-<language>-<name>.png) for a look.
#include "common/Globals.h"
#include "common/StoreResult.h"
#include "devmgmt/DeviceManageWidget.h"
#include "liveview/MainviewPTZWidget.h"
#include "shell/CSysBasicConfig.h"
#include "shell/CSysPathConfig.h"
#include "shell/LockScreenWidget.h"
#include "shell/LoginWidget.h"
#include "shell/LoginWidgetStore.h"
#include "shell/ToolPage.h"
#include "widgets/TextFit.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

namespace {

// A store that yields no user rows: loading settings and the local-user check return -1, and each
// save returns 0. The dialog is therefore built without a database.
class EmptyLoginStore : public LoginWidgetStore
{
public:
    int loadUsers(int, QVector<LoginUserRow> *) override { return 0; }
    int loadLoginSettings(int *, QByteArray *) override { return -1; }
    int saveLoginSettings(int, const QByteArray &) override { return 0; }
    int saveUser(LoginUserRow *) override { return 0; }
    int checkLocalUser(const QByteArray &, const QByteArray &) override { return -1; }
    int setLocalPassword(const QByteArray &, const QByteArray &) override { return 0; }
};

// Builds the failure text from a label's or button's text plus TextFit's text width and room.
// Other widgets show empty quotes.
QString describe(const QWidget *w)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    return QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
            .arg(w->objectName(), text)
            .arg(TextFit::width(w))
            .arg(TextFit::room(w));
}

} // namespace

class tst_TextFit : public QObject
{
    Q_OBJECT

    QTranslator m_translator;

    // Every shown text under root fits; a picture is saved.
    void check(QWidget *root, const QString &name)
    {
        // The widget is shown and exposed first, so layout and fonts have settled before the
        // picture and the measurements.
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        // The data tag names the language in the picture's file name, e.g.
        // textfit-turkish-login.png.
        const QString language = QString::fromLatin1(QTest::currentDataTag());
        root->grab().save(QCoreApplication::applicationDirPath()
                          + QStringLiteral("/textfit-%1-%2.png").arg(language, name));
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *w : qAsConst(widgets)) {
            // Children hidden under root are skipped; root itself is always checked.
            if (!w->isVisibleTo(root) && w != root)
                continue;
            QVERIFY2(TextFit::fits(w), qPrintable(name + QStringLiteral(": ") + describe(w)));
        }
    }

private slots:
    void init()
    {
        QFETCH(QString, qm);
        // The previous row's translator is removed first. The english row has no qm file, so it
        // runs with none installed.
        QCoreApplication::removeTranslator(&m_translator);
        if (!qm.isEmpty()) {
            QVERIFY(m_translator.load(qEnvironmentVariable("KORVANE_BIN") + QLatin1Char('/') + qm));
            QCoreApplication::installTranslator(&m_translator);
        }
        g_appDir = qEnvironmentVariable("KORVANE_BIN");
    }
    void cleanup() { QCoreApplication::removeTranslator(&m_translator); }

    void textsFit_data()
    {
        QTest::addColumn<QString>("qm");
        QTest::newRow("english") << QString();
        QTest::newRow("chinese") << QStringLiteral("korvane_zh.qm");
        QTest::newRow("turkish") << QStringLiteral("korvane_turkey.qm");
    }
    void textsFit()
    {
        {
            EmptyLoginStore store;
            LoginWidget dialog(nullptr, &store);
            check(&dialog, QStringLiteral("login"));
            // Each widget lives in its own block and is destroyed before the next is built; the
            // first failure ends the row.
            if (QTest::currentTestFailed())
                return;
        }
        {
            // The tab bar as the main window lays it out.
            QWidget bar;
            // 230 + 145 * 6 = 1100 px wide and 80 high: six 145-px tabs placed after a 230-px left
            // offset.
            bar.resize(230 + 145 * 6, 80);
            for (int i = 0; i < 6; ++i) {
                auto *tab = new ToolPage(i, &bar);
                tab->setGeometry(230 + 145 * i, 0, 145, 80);
                // Labels are laid out after setGeometry, so they are placed for the tab's final
                // size.
                tab->layoutLabels();
            }
            check(&bar, QStringLiteral("tabs"));
            if (QTest::currentTestFailed())
                return;
        }
        {
            MainviewPTZWidget ptz;
            check(&ptz, QStringLiteral("ptz"));
            if (QTest::currentTestFailed())
                return;
        }
        {
            LockScreenWidget lock;
            check(&lock, QStringLiteral("lock"));
            if (QTest::currentTestFailed())
                return;
        }
        {
            CSysBasicConfig basic;
            // Both settings pages are sized before layoutControls, so their controls are laid out
            // in 658x375.
            basic.resize(658, 375);
            basic.layoutControls();
            check(&basic, QStringLiteral("basic-settings"));
            if (QTest::currentTestFailed())
                return;
        }
        {
            CSysPathConfig paths;
            paths.resize(658, 375);
            paths.layoutControls();
            check(&paths, QStringLiteral("path-settings"));
            if (QTest::currentTestFailed())
                return;
        }
        {
            // The device page as a full-screen main window gives it room.
            DeviceManageWidget devices;
            // The size is set before layoutWidgets, so the table columns are laid out in the
            // full-screen room.
            devices.resize(1920, 1000);
            devices.layoutWidgets();
            check(&devices, QStringLiteral("devices"));
            if (QTest::currentTestFailed())
                return;
            for (const char *name : {"m_SearchDevTableView", "m_AddDevTableView"}) {
                const auto *view = devices.findChild<QTableView *>(QLatin1String(name));
                QVERIFY(view);
                const QHeaderView *header = view->horizontalHeader();
                // c + 1 < count leaves out the last column: with 5 columns, 0 to 3 are checked.
                // Each checked column must be at least as wide as its size hint.
                for (int c = 0; c + 1 < header->count(); ++c) {
                    const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                             qPrintable(QStringLiteral("column \"%1\": %2 px for %3 px")
                                                .arg(title)
                                                .arg(header->sectionSize(c))
                                                .arg(header->sectionSizeHint(c))));
                }
            }
        }
    }

    // A long error sentence in the log-in dialog wraps instead of being cut:
    // the device library's, and a stored account that cannot be read because
    // another program holds the database.
    void longLoginErrorWraps_data() { textsFit_data(); }
    void longLoginErrorWraps()
    {
        EmptyLoginStore store;
        LoginWidget dialog(nullptr, &store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts;
        // Three library error codes and three store-failure sentences give six long texts to try
        // in turn.
        for (int code : {-102, -117, -201})
            texts << loginErrorText(code, true);
        for (const char *read : {"The stored devices could not be read.",
                                 "The stored device groups could not be read.",
                                 "The stored record strategies could not be read."})
            texts << QCoreApplication::translate("LoginWidget", read) + QLatin1Char(' ')
                             + storeFailureReason(kStoreInUse);
        for (const QString &text : qAsConst(texts)) {
            // Each text replaces the last one in the same info label, and the fit is checked after
            // each.
            dialog.showInfo(text);
            auto *info = dialog.findChild<QLabel *>(QStringLiteral("m_lblTextInfo"));
            QVERIFY(info);
            QVERIFY2(TextFit::fits(info), qPrintable(describe(info)));
        }
    }
};

// The widgets need a full GUI application, unlike the other test executables.
QTEST_MAIN(tst_TextFit)
#include "tst_TextFit.moc"
