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
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace crawl;

namespace {

using Builder = std::function<void(QWidget *page, bool room)>;

// Places a label at (10,10) with a fixed height of 24 and the given width, so the caller decides
// whether the text fits; the page owns the label through Qt parenting.
QLabel *label(QWidget *page, const QString &text, int width)
{
    auto *l = new QLabel(text, page);
    l->setGeometry(10, 10, width, 24);
    return l;
}

// A 16x16 pixmap filled with one colour and wrapped as an icon, enough to give a button a picture
// without loading any resource.
QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

// A strip that paints its own labels where its "paintedTexts" property says,
// in the given ink, as the client's rulers do.
class PaintedStrip : public QWidget
{
public:
    PaintedStrip(QWidget *parent, const QColor &ink)
        : QWidget(parent)
        , m_ink(ink)
    {
        // The grey (160,160,160), set for every colour group and filled in by auto-fill, is the
        // background the ink is painted on, so the disabled-ruler rows set their ink against this
        // value.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::All, QPalette::Window, QColor(160, 160, 160));
        setPalette(pal);
    }
    // Labels centred on x, baseline 24; kept inside the strip when `inside`.
    void setLabels(const QList<QPair<int, QString>> &labels, bool inside)
    {
        // Reads width() and font() now, so the strip's geometry must be set before this call, as
        // every builder here does; a later resize leaves the stored rects stale.
        QVariantList texts;
        const QFontMetrics fm(font());
        for (const auto &l : labels) {
            const int w = fm.horizontalAdvance(l.second);
            // Centres the text on x: a 30-pixel-wide label at x=4 starts at 4-15=-11, outside the
            // strip.
            int left = l.first - w / 2;
            // Clamps into [0, width()-w]; on a 400-wide strip a 30-wide label at x=396 starts at
            // 381 and is pulled back to 370.
            if (inside)
                left = qBound(0, left, width() - w);
            // Each entry keeps the text with the rect it occupies, top being baseline 24 minus the
            // ascent, so the painted positions exist as data as well as pixels.
            texts.append(QVariantMap{
                    {QStringLiteral("text"), l.second},
                    {QStringLiteral("rect"), QRect(left, 24 - fm.ascent(), w, fm.height())}});
        }
        setProperty("paintedTexts", texts);
    }

protected:
    // Draws each stored text at its rect's left edge on baseline 24, matching what setLabels
    // recorded; the rect's width is not used to clip anything.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_ink);
        const QVariantList texts = property("paintedTexts").toList();
        for (const QVariant &t : texts) {
            const QVariantMap map = t.toMap();
            const QRect rect = map.value(QStringLiteral("rect")).toRect();
            painter.drawText(rect.left(), 24, map.value(QStringLiteral("text")).toString());
        }
    }

private:
    QColor m_ink;
};

} // namespace

// Registering the std::function type lets QTest hold builders in a data column and QFETCH them
// back.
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
        // The fault is a substring; findsFaults keeps only the reported lines that contain it.
        QTest::addColumn<QString>("fault");
        const QString caption = QStringLiteral("Subnet Mask of the device");
        // Captures caption by copy, because the lambda runs after this function has returned.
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
        // The button is 40 pixels wide in both runs; only the icon differs, so a picture alone
        // must be enough to clear the fault.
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
        // With the scroll bar off and the last section stretched, the indented child item must fit
        // the view's own width; 90 pixels cuts it and 260 does not.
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
        // Three 100-pixel columns need 300 pixels plus the row header; a 250-wide table with no
        // scroll bar cannot show them all, a 400-wide one can.
        QTest::newRow("columns") << Builder([](QWidget *page, bool room) {
            auto *table = new QTableWidget(1, 3, page);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setHorizontalHeaderLabels(
                    {QStringLiteral("IP"), QStringLiteral("Name"), QStringLiteral("State")});
            for (int c = 0; c < 3; ++c)
                table->setColumnWidth(c, 100);
            table->setGeometry(10, 10, room ? 400 : 250, 120);
        }) << QStringLiteral("columns cut");
        // The table stays 440 wide and the last column stretches, so only column 1 changes between
        // runs: 70 pixels cuts its text, 200 holds it.
        QTest::newRow("cells cut beside a wide column") << Builder([](QWidget *page, bool room) {
            auto *table = new QTableWidget(2, 3, page);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setHorizontalHeaderLabels(
                    {QStringLiteral("IP"), QStringLiteral("State"), QStringLiteral("Version")});
            table->horizontalHeader()->setStretchLastSection(true);
            for (int r = 0; r < 2; ++r) {
                table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("127.0.0.%1").arg(r)));
                table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Connection succeeded")));
                table->setItem(r, 2, new QTableWidgetItem(QStringLiteral("V1.0")));
            }
            table->setGeometry(10, 10, 440, 120);
            table->setColumnWidth(0, 100);
            table->setColumnWidth(1, room ? 200 : 70);
        }) << QStringLiteral("cuts its text");
        // A cell paints inside its column less the grid line: a column as
        // wide as its text and margins is a pixel short.
        QTest::newRow("cell a pixel short") << Builder([](QWidget *page, bool room) {
            auto *table = new QTableWidget(1, 3, page);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setHorizontalHeaderLabels(
                    {QStringLiteral("IP"), QStringLiteral("State"), QStringLiteral("Version")});
            table->horizontalHeader()->setStretchLastSection(true);
            table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("127.0.0.1")));
            table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("user or password error")));
            table->setGeometry(10, 10, 440, 120);
            table->setColumnWidth(0, 100);
            // The view's own measure counts the grid line in.
            table->resizeColumnToContents(1);
            // Taking one pixel off the fitted width is the smallest change that must still be
            // reported as a cut.
            if (!room)
                table->setColumnWidth(1, table->columnWidth(1) - 1);
        }) << QStringLiteral("cuts its text");
        // Labels at x=4 and x=396 are centred almost on the strip's ends, so half of each falls
        // outside 0..400 unless setLabels clamps them.
        QTest::newRow("ruler's end labels") << Builder([](QWidget *page, bool room) {
            auto *strip = new PaintedStrip(page, Qt::black);
            strip->setGeometry(10, 10, 400, 40);
            strip->setLabels({{4, QStringLiteral("00:00")},
                              {200, QStringLiteral("12:00")},
                              {396, QStringLiteral("24:00")}},
                             room);
        }) << QStringLiteral("painted text cut");
        // Both runs are disabled and keep their labels inside; only the ink changes, light grey
        // 180 against the 160 background versus dark grey 60.
        QTest::newRow("disabled ruler") << Builder([](QWidget *page, bool room) {
            auto *strip = new PaintedStrip(page, room ? QColor(60, 60, 60) : QColor(180, 180, 180));
            strip->setGeometry(10, 10, 400, 40);
            strip->setLabels({{40, QStringLiteral("00:00")}, {200, QStringLiteral("12:00")}}, true);
            strip->setEnabled(false);
        }) << QStringLiteral("hard to read when disabled");
        // The same label, disabled in both runs; only the style sheet's text colour changes, pale
        // #b4b4b4 or dark #303030 on #a0a0a0.
        QTest::newRow("disabled label") << Builder([](QWidget *page, bool room) {
            auto *l = label(page, QStringLiteral("Remote Configuration"), 300);
            l->setAutoFillBackground(true);
            l->setStyleSheet(room ? QStringLiteral("background: #a0a0a0; color: #303030;")
                                  : QStringLiteral("background: #a0a0a0; color: #b4b4b4;"));
            l->setEnabled(false);
        }) << QStringLiteral("hard to read when disabled");
        // The width is ample in both runs; only a font two points below the page's font must be
        // reported as shrunk.
        QTest::newRow("squeezed label") << Builder([](QWidget *page, bool room) {
            auto *l = label(page, QStringLiteral("Cihaz Bulut Kimligi"), 300);
            QFont font = page->font();
            font.setPointSizeF(room ? font.pointSizeF() : font.pointSizeF() - 2);
            l->setFont(font);
        }) << QStringLiteral("text shrunk");
        // The label covers x 10 to 210; a field at x=30 lies on top of it, while one at x=220
        // starts after it.
        QTest::newRow("over a field") << Builder([](QWidget *page, bool room) {
            label(page, QStringLiteral("Gateway"), 200);
            auto *edit = new QLineEdit(page);
            edit->setGeometry(room ? 220 : 30, 10, 120, 24);
        }) << QStringLiteral("drawn over");
        // A light text colour from a style sheet also pales the mark.
        QTest::newRow("checked mark") << Builder([](QWidget *page, bool room) {
            // Both runs make the text white; only the style sheet run is expected to report the
            // mark, and the palette run must report nothing.
            auto *radio = new QRadioButton(QStringLiteral("All day"), page);
            radio->setGeometry(10, 10, 200, 24);
            radio->setChecked(true);
            if (room) {
                QPalette light = radio->palette();
                light.setColor(QPalette::WindowText, Qt::white);
                radio->setPalette(light);
            } else {
                radio->setStyleSheet(QStringLiteral("QRadioButton { color: #ffffff; }"));
            }
        }) << QStringLiteral("checked mark hard to see");
        // Dark text #2b2b3b on the navy #1c2a4a must be reported; white on the same navy must not.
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
        // A fresh page for each run keeps the widgets of the first run out of the second.
        for (bool room : {false, true}) {
            QWidget page;
            page.resize(480, 200);
            build(&page, room);
            // Shown and exposed before the grab, so the image holds painted pixels and settled
            // geometry.
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            // Faults are judged from both the widget tree and the grabbed image of the same page.
            const QStringList faults = layoutFaults(&page, page.grab().toImage());
            const QStringList matching = faults.filter(fault);
            // With room, any fault at all fails the row, not just the expected kind; without room,
            // only the expected kind must appear, and every fault is printed on failure.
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
        // Only the dialog and its own grab are passed; the 60-pixel label must still be found cut
        // although the dialog has a parent window.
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
        // The two flags are checked independently; "OK！" expects both, while the Chinese-only text
        // expects only the second.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("caption") << QStringLiteral("Port 1") << true << false;
        QTest::newRow("choice") << QStringLiteral("Normally Open") << true << false;
        // Codec names, units with short terms and date format codes are expected to pass as words
        // every language keeps.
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

    // What reads oddly, in English and in Turkish; the device's own time
    // formats.
    void oddTexts_data()
    {
        // odd is the exact substring expected back, empty when nothing reads oddly; the flag picks
        // the English rules, so "minutes.Do" is flagged in English but "dakika.Bu" is not in
        // Turkish.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("odd");
        // Digits pressed against the word before "(s)" are flagged, in English and in Turkish
        // alike, while "file 12(s)" with a space is not.
        QTest::newRow("seconds run into a word") << "Checking file12(s)" << true << "file12";
        QTest::newRow("the same in Turkish")
                << QString::fromUtf8("Dosya denetleniyor0(s)") << false << "denetleniyor0";
        QTest::newRow("seconds apart") << "Checking file 12(s)" << true << "";
        QTest::newRow("codec and protocol") << "H264, IPv4, mp4, 25fps" << true << "";
        QTest::newRow("sentences run together")
                << "The upgrade takes about 3 minutes.Do not power off" << true << "minutes.Do";
        QTest::newRow("not in Turkish") << "dakika.Bu" << false << "";
        QTest::newRow("abbreviation") << "Eastern time (U.S. and Canada)" << true << "";
        QTest::newRow("a word of the documentation") << "Overlying Info" << true << "Overlying";
        QTest::newRow("dotted") << "Sync.time" << true << "Sync.time";
        QTest::newRow("plain") << "Overlay Info" << true << "";
    }
    void oddTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, english);
        QFETCH(QString, odd);
        QCOMPARE(oddText(text, english), odd);
    }

    // Lower-case patterns in either order are accepted; upper-case letters with a W, and the
    // pattern written in Chinese characters, are rejected.
    void deviceTimeFormats()
    {
        QVERIFY(isDeviceTimeFormat(QStringLiteral("yyyy-mm-dd hh:mm:ss")));
        QVERIFY(isDeviceTimeFormat(QStringLiteral("hh:mm:ss dd/mm/yyyy")));
        QVERIFY(!isDeviceTimeFormat(QStringLiteral("YYYY-MM-DD W hh:mm:ss"))); // a label's words
        QVERIFY(!isDeviceTimeFormat(QString::fromUtf8("年年年年-月月-日日 时:分:秒")));
    }
};

// Creates the application that the widget tests need and runs every slot with its data rows.
QTEST_MAIN(tst_PageInspector)
#include "tst_PageInspector.moc"
