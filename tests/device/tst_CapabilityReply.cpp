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
