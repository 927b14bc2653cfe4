// The crawler's eyes on small pages built here: each kind of fault it looks
// for is found where it is, and the same page laid out with room is passed.
#include "CrawlSupport.h"
#include "PageInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace crawl;

namespace {

using Builder = std::function<void(QWidget *page, bool room)>;

QLabel *label(QWidget *page, const QString &text, int width)
{
    auto *l = new QLabel(text, page);
    l->setGeometry(10, 10, width, 24);
    return l;
}

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

} // namespace

Q_DECLARE_METATYPE(Builder)

class tst_PageInspector : public QObject
{
    Q_OBJECT

private slots:
    // Each row builds a page twice: without room (the fault must be found)
    // and with room (nothing found).
    void findsFaults_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QString>("fault");
        const QString caption = QStringLiteral("Subnet Mask of the device");
        QTest::newRow("label") << Builder([=](QWidget *page, bool room) {
            label(page, caption, room ? 300 : 60);
        }) << QStringLiteral("text cut");
        QTest::newRow("check box") << Builder([=](QWidget *page, bool room) {
            auto *box = new QCheckBox(caption, page);
            box->setGeometry(10, 10, room ? 300 : 70, 24);
        }) << QStringLiteral("text cut");
        QTest::newRow("push button") << Builder([=](QWidget *page, bool room) {
            auto *button = new QPushButton(QStringLiteral("Batch Upgrade"), page);
            button->setGeometry(10, 10, room ? 200 : 40, 28);
        }) << QStringLiteral("text cut");
        QTest::newRow("blank push button") << Builder([](QWidget *page, bool room) {
            auto *button = new QPushButton(page);
            button->setGeometry(10, 10, 40, 28);
            if (room)
                button->setIcon(someIcon());
        }) << QStringLiteral("neither text nor picture");
        QTest::newRow("date and time field") << Builder([](QWidget *page, bool room) {
            auto *edit = new QLineEdit(QStringLiteral("2026-12-15 08:30:00"), page);
            edit->setGeometry(10, 10, room ? 220 : 90, 24);
        }) << QStringLiteral("value cut");
        QTest::newRow("choice") << Builder([](QWidget *page, bool room) {
            auto *combo = new QComboBox(page);
            combo->addItem(QStringLiteral("Overwrite When Full"));
            combo->setGeometry(10, 10, room ? 260 : 70, 24);
        }) << QStringLiteral("choice cut");
        QTest::newRow("tree item") << Builder([](QWidget *page, bool room) {
            auto *tree = new QTreeWidget(page);
            tree->setHeaderHidden(true);
            tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            tree->header()->setStretchLastSection(true);
            auto *top = new QTreeWidgetItem(tree, {QStringLiteral("System")});
            new QTreeWidgetItem(top, {QStringLiteral("Time Zone Settings")});
            tree->expandAll();
            tree->setGeometry(10, 10, room ? 260 : 90, 120);
        }) << QStringLiteral("item cut");
        QTest::newRow("columns") << Builder([](QWidget *page, bool room) {
            auto *table = new QTableWidget(1, 3, page);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setHorizontalHeaderLabels(
                    {QStringLiteral("IP"), QStringLiteral("Name"), QStringLiteral("State")});
            for (int c = 0; c < 3; ++c)
                table->setColumnWidth(c, 100);
            table->setGeometry(10, 10, room ? 400 : 250, 120);
        }) << QStringLiteral("columns cut");
        QTest::newRow("over a field") << Builder([](QWidget *page, bool room) {
            label(page, QStringLiteral("Gateway"), 200);
            auto *edit = new QLineEdit(page);
            edit->setGeometry(room ? 220 : 30, 10, 120, 24);
        }) << QStringLiteral("drawn over");
        QTest::newRow("pale text") << Builder([](QWidget *page, bool room) {
            auto *l = label(page, QStringLiteral("Remote Configuration"), 300);
            l->setAutoFillBackground(true);
            l->setStyleSheet(room ? QStringLiteral("background: #1c2a4a; color: white;")
                                  : QStringLiteral("background: #1c2a4a; color: #2b2b3b;"));
        }) << QStringLiteral("hard to read");
    }
    void findsFaults()
    {
        QFETCH(Builder, build);
        QFETCH(QString, fault);
        for (bool room : {false, true}) {
            QWidget page;
            page.resize(480, 200);
            build(&page, room);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            const QStringList faults = layoutFaults(&page, page.grab().toImage());
            const QStringList matching = faults.filter(fault);
            if (room)
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            else
                QVERIFY2(!matching.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    // A dialog over a window is read on its own: its parents are other
    // windows.
    void dialogOverWindow()
    {
        QWidget window;
        window.resize(600, 400);
        QDialog dialog(&window);
        dialog.resize(300, 100);
        label(&dialog, QStringLiteral("Subnet Mask of the device"), 60);
        window.show();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!layoutFaults(&dialog, dialog.grab().toImage())
                         .filter(QStringLiteral("text cut"))
                         .isEmpty());
    }

    // Words a translation must not leave in English, and those every
    // language keeps.
    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("caption") << QStringLiteral("Port 1") << true << false;
        QTest::newRow("choice") << QStringLiteral("Normally Open") << true << false;
        QTest::newRow("codec") << QStringLiteral("H264") << false << false;
        QTest::newRow("unit and term") << QStringLiteral("(kbps) IP") << false << false;
        QTest::newRow("format codes") << QStringLiteral("yyyy-MM-dd hh:mm:ss") << false << false;
        QTest::newRow("chinese") << QString::fromUtf8("添加失败") << false << true;
        QTest::newRow("chinese mark") << QString::fromUtf8("OK！") << true << true;
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(bool, foreign);
        QFETCH(bool, chinese);
        QCOMPARE(hasForeignWord(text), foreign);
        QCOMPARE(hasChinese(text), chinese);
    }
};

QTEST_MAIN(tst_PageInspector)
#include "tst_PageInspector.moc"
