// The day strip: mouse sequences on a strip whose pixels map to whole
// minutes, the rules of adding and joining ranges, the ruler's scale, and its
// labels read on an enabled and a disabled strip.
#include "recording/TimeRangeCtrl.h"
#include "widgets/TimeScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// 1440 + 33 pixels: the pointer maps x = 16 + m to about minute m.
constexpr int kWidth = 1473;

// y is the pointer's height in the 40-pixel strip. The rows that release at -10 or -11 put the
// pointer above the widget.
struct Step
{
    char action; // 'p' press, 'm' move, 'r' release
    double minute;
    int y = 10;
};

// The control is shown and given a fixed size, so mapToGlobal and the pixel-to-time mapping are
// fixed: 16 pixels of margin before a 1440-pixel track, since kWidth − 33 = 1440.
class Strip
{
public:
    Strip()
    {
        ctrl.resize(kWidth, 40);
        ctrl.show();
    }
    // The x whose time is the first second at or after the minute.
    double xOf(double minute) const
    {
        // The span is 86399 seconds (see abstractDay), so the linear estimate lands a hair short.
        // timeAt also truncates to whole seconds, so x is nudged right in 0.001-pixel steps until
        // it reaches the rounded second for the minute.
        const double span = double(ctrl.dayEndSecs() - ctrl.dayStartSecs());
        double x = 16 + minute * 60 / span * (kWidth - 33);
        while (timeAt(x) < qint64(std::llround(minute * 60)))
            x += 0.001;
        return x;
    }
    qint64 timeAt(double x) const
    {
        const double span = double(ctrl.dayEndSecs() - ctrl.dayStartSecs());
        // Mirrors the assumed mapping (x − 16) / 1440 × span, truncating toward zero to whole
        // seconds after the day's start.
        return qint64((x - 16) / double(kWidth - 33) * span);
    }
    void run(const QList<Step> &steps)
    {
        for (const Step &s : steps) {
            const QPointF at(xOf(s.minute), s.y);
            // The move event reports no changed button but the left button held; a release reports
            // the left button changed and nothing held. A 'm' before the 'p' places the pointer
            // over the spot first, as a real mouse would.
            const QEvent::Type type = s.action == 'p'   ? QEvent::MouseButtonPress
                                      : s.action == 'm' ? QEvent::MouseMove
                                                        : QEvent::MouseButtonRelease;
            const Qt::MouseButtons held = s.action == 'r' ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type,
                              at,
                              ctrl.mapToGlobal(at.toPoint()),
                              s.action == 'm' ? Qt::NoButton : Qt::LeftButton,
                              held,
                              Qt::NoModifier);
            // sendEvent delivers synchronously, so the control's ranges are already updated when
            // run() returns.
            QCoreApplication::sendEvent(&ctrl, &event);
        }
    }
    void add(int startMinute, int endMinute)
    {
        auto r = std::make_shared<_TimeRangeRecord>();
        r->start = ctrl.dayStartSecs() + startMinute * 60;
        // The end is inclusive, so the range (100, 200) becomes seconds 6000 to 11999 after the
        // day's start.
        r->end = ctrl.dayStartSecs() + endMinute * 60 - 1;
        ctrl.addRange(r);
    }
    // The ranges as minutes of the day (start, end + 1 s).
    QList<QPair<double, double>> minutes() const
    {
        QList<QPair<double, double>> out;
        for (const TimeRangePtr &r : ctrl.ranges())
            out << qMakePair((r->start - ctrl.dayStartSecs()) / 60.0,
                             (r->end + 1 - ctrl.dayStartSecs()) / 60.0);
        return out;
    }
    TimeRangeCtrl ctrl;
};

using Ranges = QList<QPair<double, double>>;

double luminance(QRgb c)
{
    // Linearises each sRGB channel, then weights red, green and blue; white gives 1.0 and black
    // 0.0.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The strongest contrast inside the rectangle against its commonest colour.
double inkContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    // The commonest colour is taken as the background. On a tie, the winner depends on QHash
    // iteration order.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // The ratio (lighter + 0.05) / (darker + 0.05) runs from 1 to 21; black on white gives 1.05 /
    // 0.05 = 21. Starting at 1 means a rectangle of one colour scores 1.
    double best = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        double a = luminance(it.key());
        double b = luminance(background);
        if (a < b)
            std::swap(a, b);
        best = std::max(best, (a + 0.05) / (b + 0.05));
    }
    return best;
}

} // namespace

// Needed so QList<Step> can serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<Step>)

class tst_TimeRangeCtrl : public QObject
{
    Q_OBJECT

private slots:
    void mouse_data();
    void mouse();
    void edgeResizeKeepsThreeMinutes();
    void moveStopsAtTheDaysEnds();
    void eightRangesAtMost();
    void adding_data();
    void adding();
    void abstractDay();
    void timeScale_data();
    void timeScale();
    void labelsRead_data();
    void labelsRead();
};

// emitted counts timeRangeChanged per gesture; -1 for start and end is only used when no range
// remains. Example, "moved into the next range": pressing at 150 and releasing at 260 shifts
// 100–200 by 110 minutes to 210–310. That overlaps 300–400, so the two join as 210–400.
void tst_TimeRangeCtrl::mouse_data()
{
    QTest::addColumn<Ranges>("before"); // minute ranges added first
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("count");         // ranges afterwards
    QTest::addColumn<double>("firstStart"); // minute of the first range's start, -1 none
    QTest::addColumn<double>("firstEnd");
    QTest::addColumn<int>("emitted");

    QTest::newRow("create") << Ranges{}
                            << QList<Step>{{'p', 600}, {'m', 620}, {'m', 630}, {'r', 630}} << 1
                            << 600.0 << 630.0 << 1;
    QTest::newRow("click leaves nothing, still emitted")
            << Ranges{} << QList<Step>{{'p', 600}, {'r', 600}} << 0 << -1.0 << -1.0 << 1;
    QTest::newRow("drag to the left creates nothing")
            << Ranges{} << QList<Step>{{'p', 600}, {'m', 500}, {'r', 500}} << 0 << -1.0 << -1.0
            << 1;
    // A press at 600 and a drag to 602 give a two-minute range, under the three-minute minimum, so
    // nothing is kept, yet the signal still fires once.
    QTest::newRow("under three minutes is dropped")
            << Ranges{} << QList<Step>{{'p', 600}, {'m', 602}, {'r', 602}} << 0 << -1.0 << -1.0
            << 1;
    QTest::newRow("joins the range it reaches into")
            << Ranges{{620, 700}} << QList<Step>{{'p', 560}, {'m', 640}, {'r', 640}} << 1 << 560.0
            << 700.0 << 1;
    QTest::newRow("covers two: both go")
            << Ranges{{600, 620}, {640, 660}} << QList<Step>{{'p', 500}, {'m', 700}, {'r', 700}}
            << 1 << 500.0 << 700.0 << 1;
    QTest::newRow("end edge dragged into the next range: joined")
            << Ranges{{100, 200}, {300, 400}}
            << QList<Step>{{'m', 199.5}, {'p', 199.5}, {'m', 350}, {'r', 350}} << 1 << 100.0
            << 400.0 << 1;
    QTest::newRow("moved into the next range: joined")
            << Ranges{{100, 200}, {300, 400}}
            << QList<Step>{{'m', 150}, {'p', 150}, {'m', 160}, {'m', 260}, {'r', 260}} << 1 << 210.0
            << 400.0 << 1;
    QTest::newRow("released 11 px above: removed")
            << Ranges{{300, 400}}
            << QList<Step>{{'m', 350}, {'p', 350}, {'m', 360}, {'r', 360, -11}} << 0 << -1.0 << -1.0
            << 1;
    // Released 10 pixels above, the range survives, moved by the 10 minutes between press at 350
    // and release at 360, to 310–410.
    QTest::newRow("released 10 px above: kept")
            << Ranges{{300, 400}}
            << QList<Step>{{'m', 350}, {'p', 350}, {'m', 360}, {'r', 360, -10}} << 1 << 310.0
            << 410.0 << 1;
}

void tst_TimeRangeCtrl::mouse()
{
    QFETCH(Ranges, before);
    QFETCH(QList<Step>, steps);
    QFETCH(int, count);
    QFETCH(double, firstStart);
    QFETCH(double, firstEnd);
    QFETCH(int, emitted);
    Strip strip;
    // The earlier ranges are added before the spy exists, so only the gesture's signals are
    // counted.
    for (const auto &r : before)
        strip.add(int(r.first), int(r.second));
    QSignalSpy changed(&strip.ctrl, &TimeRangeCtrl::timeRangeChanged);
    // The identifier set here must come back as the signal's first argument.
    strip.ctrl.setIdentify(3);
    strip.run(steps);
    const Ranges after = strip.minutes();
    QCOMPARE(after.size(), count);
    if (count > 0) {
        // Pixels are about a minute: ends within a minute of the pointer's.
        QVERIFY2(std::abs(after.first().first - firstStart) <= 1.0,
                 qPrintable(QString::number(after.first().first)));
        QVERIFY2(std::abs(after.first().second - firstEnd) <= 1.0,
                 qPrintable(QString::number(after.first().second)));
    }
    QCOMPARE(changed.size(), emitted);
    if (emitted)
        QCOMPARE(changed.first().first().toInt(), 3);
}

void tst_TimeRangeCtrl::edgeResizeKeepsThreeMinutes()
{
    Strip strip;
    auto r = std::make_shared<_TimeRangeRecord>();
    // A range of exactly 180 seconds from 10:00. Dragging its start edge to the right would
    // shorten it below three minutes, so the edge must not move. The check is made while the
    // button is still held.
    r->start = strip.ctrl.secsAt(10, 0, 0);
    r->end = r->start + 180;
    strip.ctrl.addRange(r);
    // The start edge dragged to the right stops at exactly 180 seconds.
    strip.run({{'m', 600}, {'p', 600}, {'m', 610}, {'m', 620}});
    QCOMPARE(r->end - r->start, qint64(180));
    // After release the range is still there; it is not dropped as too short.
    strip.run({{'r', 620}});
    QCOMPARE(strip.ctrl.ranges().size(), 1);
}

void tst_TimeRangeCtrl::moveStopsAtTheDaysEnds()
{
    Strip strip;
    strip.add(60, 120);
    TimeRangePtr r = strip.ctrl.ranges().first();
    // Dragging left by 60 then 90 minutes would bring the start to or past the day's start. The
    // start must stay above it, yet within 31 minutes of it.
    strip.run({{'m', 90}, {'p', 90}, {'m', 30}, {'m', 0}});
    // The step that would reach the day's start is refused.
    QVERIFY(r->start > strip.ctrl.dayStartSecs());
    QVERIFY(r->start <= strip.ctrl.dayStartSecs() + 60 * 31);
    // The same range is then dragged to the far right; its end must not pass the inclusive day's
    // end. The length measured before release must be unchanged after it.
    strip.run({{'m', 1300}, {'m', 1439}, {'m', 1440}});
    QVERIFY(r->end <= strip.ctrl.dayEndSecs());
    const qint64 length = r->end - r->start;
    strip.run({{'r', 1440}});
    QCOMPARE(strip.ctrl.ranges().size(), 1);
    QCOMPARE(r->end - r->start, length);
}

void tst_TimeRangeCtrl::eightRangesAtMost()
{
    Strip strip;
    // Eight ranges at 0–50, 100–150 … 700–750. A drag over free space at 1000–1100 then creates
    // nothing and, unlike the plain click row in mouse_data, emits nothing.
    for (int i = 0; i < 8; ++i)
        strip.add(i * 100, i * 100 + 50);
    QSignalSpy changed(&strip.ctrl, &TimeRangeCtrl::timeRangeChanged);
    strip.run({{'p', 1000}, {'m', 1100}, {'r', 1100}});
    QCOMPARE(strip.ctrl.ranges().size(), 8);
    QCOMPARE(changed.size(), 0);
}

void tst_TimeRangeCtrl::adding_data()
{
    QTest::addColumn<Ranges>("added"); // in seconds from the day's start, inclusive ends
    QTest::addColumn<Ranges>("result");
    // Length is end − start: 279 − 100 = 179 s is refused, and 280 − 100 = 180 s is accepted.
    QTest::newRow("179 s ignored") << Ranges{{100, 279}} << Ranges{};
    QTest::newRow("180 s taken") << Ranges{{100, 280}} << Ranges{{100, 280}};
    QTest::newRow("reversed ignored") << Ranges{{500, 100}} << Ranges{};
    // Touching ranges join (36000 ends one and starts the other), but a one-second gap (35999 to
    // 36000) keeps two ranges.
    QTest::newRow("end at the other's start: joined")
            << Ranges{{0, 36000}, {36000, 40000}} << Ranges{{0, 40000}};
    QTest::newRow("one second apart: two")
            << Ranges{{0, 35999}, {36000, 40000}} << Ranges{{0, 35999}, {36000, 40000}};
    QTest::newRow("inside another: dropped")
            << Ranges{{0, 40000}, {1000, 2000}} << Ranges{{0, 40000}};
    // 800–5200 overlaps both 0–1000 and 5000–6000, so all three merge into 0–6000.
    QTest::newRow("bridges two") << Ranges{{0, 1000}, {5000, 6000}, {800, 5200}}
                                 << Ranges{{0, 6000}};
}

void tst_TimeRangeCtrl::adding()
{
    QFETCH(Ranges, added);
    QFETCH(Ranges, result);
    // The control is neither shown nor resized: addRange works on times alone, and it emits no
    // timeRangeChanged.
    TimeRangeCtrl ctrl;
    QSignalSpy changed(&ctrl, &TimeRangeCtrl::timeRangeChanged);
    for (const auto &a : added) {
        auto r = std::make_shared<_TimeRangeRecord>();
        r->start = ctrl.dayStartSecs() + qint64(a.first);
        r->end = ctrl.dayStartSecs() + qint64(a.second);
        ctrl.addRange(r);
    }
    Ranges got;
    for (const TimeRangePtr &r : ctrl.ranges()) {
        got << qMakePair(double(r->start - ctrl.dayStartSecs()),
                         double(r->end - ctrl.dayStartSecs()));
        QCOMPARE(r->fillColour, TimeRangeCtrl::kDefaultFill);
    }
    QCOMPARE(got, result);
    QCOMPARE(changed.size(), 0);
}

// Every day of the strip has 86,400 seconds: "All day" and the buttons'
// ranges convert to the same minute pairs on any date.
void tst_TimeRangeCtrl::abstractDay()
{
    // The day's end is inclusive, so end − start is 86399. secsAt(17, 59, 59) is 64799 seconds in,
    // and clockText drops the seconds, so 23:59:59 reads "23:59".
    TimeRangeCtrl ctrl;
    QCOMPARE(ctrl.dayEndSecs() - ctrl.dayStartSecs(), qint64(86399));
    QCOMPARE(ctrl.secsAt(8, 0, 0) - ctrl.dayStartSecs(), qint64(8 * 3600));
    QCOMPARE(ctrl.secsAt(17, 59, 59) - ctrl.dayStartSecs(), qint64(18 * 3600 - 1));
    QCOMPARE(ctrl.clockText(ctrl.secsAt(23, 59, 59)), QString("23:59"));
    QCOMPARE(ctrl.clockText(ctrl.secsAt(2, 30, 0)), QString("02:30"));
    QSignalSpy changed(&ctrl, &TimeRangeCtrl::timeRangeChanged);
    ctrl.setIdentify(6);
    // A whole-day range replaces the strip's contents with one range from the day's start to its
    // end, and emits once.
    ctrl.setWholeDay(0, 0xFFB9CC88);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ctrl.ranges().size(), 1);
    QCOMPARE(ctrl.ranges().first()->start, ctrl.dayStartSecs());
    QCOMPARE(ctrl.ranges().first()->end, ctrl.dayEndSecs());
}

void tst_TimeRangeCtrl::timeScale_data()
{
    // The info columns are ticksPerHour, majorPeriod, middlePeriod, minorPeriod, labelPeriod and
    // labelStep. Rows sit on either side of each boundary: 0.49 and 0.5, 74.9 and 75. A negative
    // zoom or NaN gets the same scale as 75 and above.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<int>>("info");
    QTest::newRow("0") << 0.0 << QList<int>{1, 2, 0, -1, 4, 240};
    QTest::newRow("0.49") << 0.49 << QList<int>{1, 2, 0, -1, 4, 240};
    QTest::newRow("0.5") << 0.5 << QList<int>{2, 4, 2, 0, 4, 120};
    QTest::newRow("1.5") << 1.5 << QList<int>{6, 6, 3, 0, 6, 60};
    QTest::newRow("4") << 4.0 << QList<int>{12, 6, 3, 0, 6, 30};
    QTest::newRow("8") << 8.0 << QList<int>{60, 10, 5, 0, 10, 10};
    QTest::newRow("30") << 30.0 << QList<int>{120, 10, 2, 0, 10, 5};
    QTest::newRow("74.9") << 74.9 << QList<int>{120, 10, 2, 0, 10, 5};
    QTest::newRow("75") << 75.0 << QList<int>{360, 6, 3, 0, 6, 1};
    QTest::newRow("100") << 100.0 << QList<int>{360, 6, 3, 0, 6, 1};
    QTest::newRow("negative") << -1.0 << QList<int>{360, 6, 3, 0, 6, 1};
    QTest::newRow("not a number") << std::nan("") << QList<int>{360, 6, 3, 0, 6, 1};
}

void tst_TimeRangeCtrl::timeScale()
{
    QFETCH(double, zoom);
    QFETCH(QList<int>, info);
    TimeScaleInfo out;
    calcTimeScale(&out, zoom);
    QCOMPARE((QList<int>{out.ticksPerHour,
                         out.majorPeriod,
                         out.middlePeriod,
                         out.minorPeriod,
                         out.labelPeriod,
                         out.labelStep}),
             info);
    // A null output must not crash the call.
    calcTimeScale(nullptr, zoom);
}

void tst_TimeRangeCtrl::labelsRead_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ranges"); // a pattern's ranges under the labels
    QTest::newRow("enabled") << true << false;
    QTest::newRow("disabled") << false << false;
    QTest::newRow("disabled, work days") << false << true;
}

void tst_TimeRangeCtrl::labelsRead()
{
    QFETCH(bool, enabled);
    QFETCH(bool, ranges);
    // As the record strategy page sets its strips.
    TimeRangeCtrl strip;
    // The grey window and the auto-filled background match the record page's strips, so the label
    // contrast is measured on the real background. The "work days" row adds the patterns'
    // 08:00–17:59:59 fill under the labels.
    strip.setAutoFillBackground(true);
    QPalette pal = strip.palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(160, 160, 160));
    strip.setPalette(pal);
    strip.resize(700, 40);
    if (ranges) {
        auto r = std::make_shared<_TimeRangeRecord>();
        r->start = strip.secsAt(8, 0, 0);
        r->end = strip.secsAt(17, 59, 59);
        r->fillColour = 0xFFB9CC88; // the patterns' fill
        strip.addRange(r);
    }
    strip.setEnabled(enabled);
    const QImage image = strip.grab().toImage();
    // paintedTexts lists each drawn label as a map with "rect" and "text". There are seven labels,
    // one every four hours from 00:00 to 24:00, each inside the widget.
    const QVariantList texts = strip.paintedTexts();
    QCOMPARE(texts.size(), 7); // every four hours, 00:00 to 24:00
    for (const QVariant &text : texts) {
        const QVariantMap map = text.toMap();
        const QRect rect = map.value("rect").toRect();
        QVERIFY(strip.rect().contains(rect));
        const double contrast = inkContrast(image, rect);
        // Each label must reach a contrast of at least 3 against its rectangle's commonest colour,
        // whether the strip is enabled or disabled.
        QVERIFY2(contrast >= 3.0,
                 qPrintable(QString("%1: contrast %2")
                                    .arg(map.value("text").toString())
                                    .arg(contrast)));
    }
}

// The strips are widgets that get shown and grabbed, so a full application object is needed.
QTEST_MAIN(tst_TimeRangeCtrl)
#include "tst_TimeRangeCtrl.moc"
