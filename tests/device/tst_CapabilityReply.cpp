// The capability reply: one reply taken per request, and one reading of it
// shared by its two readers (the main window gets the bytes as they came, the
// playback side gets them through a QString).
#include "device/CapabilityReply.h"

#include <QString>
#include <QtTest>

class tst_CapabilityReply : public QObject
{
    Q_OBJECT

private slots:
    void oneReplyPerRequest()
    {
        const int handle = 7001;
        const char *text = "<RESPONSE_PARAM SystemConfigString=\"ptz_action\"/>";
        const int dropped = capabilityreply::droppedCount();
        QVERIFY(!capabilityreply::admit(handle, text));
        capabilityreply::expect(handle);
        capabilityreply::expect(handle);
        QVERIFY(capabilityreply::admit(handle, text));
        QVERIFY(capabilityreply::admit(handle, text));
        QVERIFY(!capabilityreply::admit(handle, text));
        QVERIFY(!capabilityreply::admit(handle + 1, text)); // another log-in asked nothing
        QCOMPARE(capabilityreply::droppedCount(), dropped + 3);
    }

    // A request given up (its send failed, or no answer came in time) lets
    // no later reply of the handle through; one still within its time does.
    void givenUpRequestsAnswerNothing_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("sendFails");
        QTest::addColumn<qint64>("answerAfterMs");
        QTest::addColumn<bool>("admitted");
        const qint64 limit = capabilityreply::kAnswerWithinMs;
        QTest::newRow("answered in time") << 7301 << false << limit << true;
        QTest::newRow("send failed") << 7302 << true << qint64(0) << false;
        QTest::newRow("no answer in time") << 7303 << false << limit + 1 << false;
    }
    void givenUpRequestsAnswerNothing()
    {
        QFETCH(int, handle);
        QFETCH(bool, sendFails);
        QFETCH(qint64, answerAfterMs);
        QFETCH(bool, admitted);
        const char *text = "<RESPONSE_PARAM SystemConfigString=\"late\"/>";
        const qint64 sentAt = 1000000;
        capabilityreply::expect(handle, sentAt);
        if (sendFails)
            capabilityreply::withdraw(handle);
        QCOMPARE(capabilityreply::admit(handle, text, sentAt + answerAfterMs), admitted);
        // Whatever became of the request, nothing of it is left waiting.
        QVERIFY(!capabilityreply::admit(handle, text, sentAt + answerAfterMs));

        // A fresh request after one that was never answered gets its own answer.
        capabilityreply::expect(handle, sentAt + 2 * capabilityreply::kAnswerWithinMs);
        QVERIFY(capabilityreply::admit(
                handle, text, sentAt + 2 * capabilityreply::kAnswerWithinMs));
    }

    void readersShareOneReading_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("tokens");
        QTest::newRow("tokens") << 7101
                                << QByteArray("<RESPONSE_PARAM SystemConfigString=\"a,b\"/>")
                                << true << QByteArray("a,b");
        // A stray byte: the playback side's copy differs from the bytes.
        QTest::newRow("stray byte")
                << 7102 << QByteArray("<RESPONSE_PARAM SystemConfigString=\"a\xff\"/>") << true
                << QByteArray("a\xEF\xBF\xBD");
        QTest::newRow("other root")
                << 7103 << QByteArray("<OTHER SystemConfigString=\"a\"/>") << false << QByteArray();
        QTest::newRow("not xml") << 7104 << QByteArray("not xml") << false << QByteArray();
    }
    void readersShareOneReading()
    {
        QFETCH(int, handle);
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        QFETCH(QByteArray, tokens);
        const int reads = capabilityreply::readCount();
        const capabilityreply::Reading first = capabilityreply::read(handle, reply.constData());
        const QByteArray viaText = QString::fromUtf8(reply).toUtf8();
        const capabilityreply::Reading second = capabilityreply::read(handle, viaText.constData());
        QCOMPARE(capabilityreply::readCount(), reads + 1);
        QCOMPARE(first.readable, readable);
        QCOMPARE(second.readable, readable);
        QCOMPARE(first.tokens, tokens);
        QCOMPARE(second.tokens, tokens);

        // A later reply of the log-in is a new reading; the same text of
        // another log-in too.
        const QByteArray later = "<RESPONSE_PARAM SystemConfigString=\"later\"/>";
        QCOMPARE(capabilityreply::read(handle, later.constData()).tokens, QByteArray("later"));
        QCOMPARE(capabilityreply::read(handle + 50, reply.constData()).readable, readable);
        QCOMPARE(capabilityreply::readCount(), reads + 3);
    }

    void admittedReplyIsReadWhereItArrives()
    {
        const int handle = 7201;
        const QByteArray reply = "<RESPONSE_PARAM SystemConfigString=\"audio_support\"/>";
        capabilityreply::expect(handle);
        const int reads = capabilityreply::readCount();
        QVERIFY(capabilityreply::admit(handle, reply.constData()));
        QCOMPARE(capabilityreply::readCount(), reads + 1);
        QCOMPARE(capabilityreply::read(handle, reply.constData()).tokens,
                 QByteArray("audio_support"));
        QCOMPARE(capabilityreply::readCount(), reads + 1);
    }
};

QTEST_GUILESS_MAIN(tst_CapabilityReply)
#include "tst_CapabilityReply.moc"
