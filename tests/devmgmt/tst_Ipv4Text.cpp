// The one dotted IPv4 parser of the dialogs, and subnet masks.
#include "common/Ipv4Text.h"

#include <QtTest>

class tst_Ipv4Text : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("value");
        QTest::newRow("plain") << "192.168.1.10" << true << 0xC0A8010Au;
        QTest::newRow("zeros") << "0.0.0.0" << true << 0u;
        QTest::newRow("all ones") << "255.255.255.255" << true << 0xFFFFFFFFu;
        QTest::newRow("leading zero") << "192.168.001.010" << false << 0u;
        QTest::newRow("double zero") << "10.00.0.1" << false << 0u;
        QTest::newRow("part too big") << "256.1.1.1" << false << 0u;
        QTest::newRow("three parts") << "1.2.3" << false << 0u;
        QTest::newRow("five parts") << "1.2.3.4.5" << false << 0u;
        QTest::newRow("empty part") << "1..3.4" << false << 0u;
        QTest::newRow("trailing dot") << "1.2.3.4." << false << 0u;
        QTest::newRow("space") << " 1.2.3.4" << false << 0u;
        QTest::newRow("sign") << "1.2.3.+4" << false << 0u;
        QTest::newRow("hex") << "0x7f.0.0.1" << false << 0u;
        QTest::newRow("non-ascii digit") << QString::fromUtf8("1.2.3.٤") << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(quint32, value);
        // The sentinel shows that got is written only for valid text.
        quint32 got = 0x12345678u;
        QCOMPARE(parseIpv4(text, &got), valid);
        // The const char * overload must agree with the QString one on every row.
        QCOMPARE(parseIpv4(text.toUtf8().constData()), valid);
        if (valid) {
            QCOMPARE(got, value);
            QCOMPARE(ipv4Text(got), text); // what passes is canonical
            // A valid address sorts by its numeric value.
            QCOMPARE(ipv4SortKey(text), value);
        } else {
            QCOMPARE(ipv4SortKey(text), 0xFFFFFFFFu);
        }
    }
    void nullText() { QVERIFY(!parseIpv4(static_cast<const char *>(nullptr))); }
    // Five dots-free digits are fine, but this last part has 13 digits, far beyond anything that
    // fits in 0-255.
    void longText() { QVERIFY(!parseIpv4("1.2.3.4444444444444")); }

    // A mask is contiguous when its set bits are all at the top with no gap below them. Both /0
    // (no bits set) and /32 (all bits set) count.
    void masks_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<bool>("contiguous");
        QTest::newRow("/24") << 0xFFFFFF00u << true;
        QTest::newRow("/0") << 0u << true;
        QTest::newRow("/32") << 0xFFFFFFFFu << true;
        QTest::newRow("/25") << 0xFFFFFF80u << true;
        QTest::newRow("hole") << 0xFFFF00FFu << false;
        QTest::newRow("low bit") << 0x00000001u << false;
        QTest::newRow("/24 plus one") << 0xFFFFFF01u << false;
    }
    void masks()
    {
        QFETCH(quint32, mask);
        QFETCH(bool, contiguous);
        QCOMPARE(isContiguousMask(mask), contiguous);
    }
};

QTEST_MAIN(tst_Ipv4Text)
#include "tst_Ipv4Text.moc"
