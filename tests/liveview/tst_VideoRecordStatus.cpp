// The status strip of a cell: which icons show for recording, sound and talk.
#include "liveview/VideoRecordStatus.h"

#include <QLabel>
#include <QtTest>

using Steps = QVector<QPair<int, bool>>;
// Declared so Icon can serve as a test-data column.
Q_DECLARE_METATYPE(VideoRecordStatus::Icon)

class tst_VideoRecordStatus : public QObject
{
    Q_OBJECT
private slots:
    void icons_data();
    void icons();
    void labelsSitAtTheRightEdge();
};

// Each step is a status number and on/off: 1 recording, 2 sound, 3 talk, and 0 clears all. Sound
// and talk share one place, and when both are on, talk shows.
void tst_VideoRecordStatus::icons_data()
{
    using S = VideoRecordStatus;
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("shown");
    QTest::addColumn<S::Icon>("first");
    QTest::addColumn<S::Icon>("second");

    // The latest recording takes the first place and pushes sound to the second.
    QTest::newRow("sound, then recording")
            << Steps{{2, true}, {1, true}} << 2 << S::IconRecording << S::IconSound;
    QTest::newRow("recording, sound, talk: the third alters nothing")
            << Steps{{1, true}, {2, true}, {3, true}} << 2 << S::IconSound << S::IconRecording;
    // Icons of labels that are not shown are never compared, so the second value in this row is
    // only filler.
    QTest::newRow("recording off while only sound is on")
            << Steps{{2, true}, {1, true}, {1, false}} << 1 << S::IconSound << S::IconSound;
    QTest::newRow("talk alone") << Steps{{3, true}} << 1 << S::IconTalk << S::IconNone;
    QTest::newRow("sound and talk share one place")
            << Steps{{2, true}, {3, true}} << 1 << S::IconTalk << S::IconSound;
    QTest::newRow("talk off leaves sound")
            << Steps{{2, true}, {3, true}, {3, false}} << 1 << S::IconSound << S::IconSound;
    QTest::newRow("clear hides all")
            << Steps{{1, true}, {2, true}, {0, false}} << 0 << S::IconSound << S::IconRecording;
    // With all three on, turning one of sound or talk off must not leave its
    // icon showing.
    QTest::newRow("sound off with recording and talk on")
            << Steps{{1, true}, {2, true}, {3, true}, {2, false}} << 2 << S::IconRecording
            << S::IconTalk;
    QTest::newRow("talk off with recording and sound on")
            << Steps{{1, true}, {3, true}, {2, true}, {3, false}} << 2 << S::IconRecording
            << S::IconSound;
}

void tst_VideoRecordStatus::icons()
{
    QFETCH(Steps, steps);
    QFETCH(int, shown);
    QFETCH(VideoRecordStatus::Icon, first);
    QFETCH(VideoRecordStatus::Icon, second);

    // The parent is never shown, so the test counts labels with isHidden, not isVisible.
    QWidget render;
    VideoRecordStatus status(&render);
    status.resize(200, 20);
    for (const auto &step : steps)
        status.setStatus(step.first, step.second);
    const int visible = (status.firstLabel()->isHidden() ? 0 : 1)
                        + (status.secondLabel()->isHidden() ? 0 : 1);
    QCOMPARE(visible, shown);
    if (shown >= 1)
        QCOMPARE(status.firstIcon(), first);
    if (shown >= 2)
        QCOMPARE(status.secondIcon(), second);
}

void tst_VideoRecordStatus::labelsSitAtTheRightEdge()
{
    QWidget render;
    VideoRecordStatus status(&render);
    status.resize(300, 20);
    status.setStatus(1, true);
    // Two 22-wide labels are stacked from the right edge: 300 - 22 = 278, then 278 - 22 = 256.
    // Both sit 2 above the top.
    QCOMPARE(status.firstLabel()->geometry(), QRect(278, -2, 22, 22));
    QCOMPARE(status.secondLabel()->geometry(), QRect(256, -2, 22, 22));
}

QTEST_MAIN(tst_VideoRecordStatus)
#include "tst_VideoRecordStatus.moc"
