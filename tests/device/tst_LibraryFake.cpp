// The one library fake the tests stand on: what it notes of a call, what an
// entry without behaviour answers, and that it gives the tables back.
#include "device/LibraryApi.h"
#include "tests/support/LibraryFake.h"

#include <QtTest>

class tst_LibraryFake : public QObject
{
    Q_OBJECT

private slots:
    void notesCalls();
    void nestedFakesGiveTablesBack();
};

void tst_LibraryFake::notesCalls()
{
    LibraryFake fake;
    fake.zk.login = [](const char *, int port, const char *, const char *) { return port + 1; };
    QCOMPARE(zentrikApi().login("127.0.0.5", 8000, "admin", nullptr), 8001);
    // Data with a length is read with that length (no terminator needed).
    const char xml[] = {'<', 'a', '/', '>', 'X'};
    QCOMPARE(zentrikApi().setConfig(3, 325, 0, xml, 4), -1); // no behaviour: refused
    // A record writer's frame is binary: not read as text.
    const char frame[] = {'\x00', '\x01', '\x02'};
    zentrikApi().locInputRecordStream(9, frame, 3, 1, 1, 1500.0);
    fake.defaultResult = 0;
    QCOMPARE(ombrelApi().play(4, 0), 0);

    QCOMPARE(fake.sequence(), (QStringList{"login", "setConfig", "locInputRecordStream", "play"}));
    const LibraryFake::Call login = fake.last("login");
    QCOMPARE(login.numbers, QList<qint64>{8000});
    QCOMPARE(login.texts, (QStringList{"127.0.0.5", "admin", QString()}));
    QCOMPARE(login.result, qint64(8001));
    const LibraryFake::Call set = fake.last("setConfig");
    QCOMPARE(set.numbers, (QList<qint64>{3, 325, 0, 4}));
    QCOMPARE(set.texts, QStringList{"<a/>"});
    QCOMPARE(set.result, qint64(-1));
    const LibraryFake::Call input = fake.last("locInputRecordStream");
    QCOMPARE(input.numbers, (QList<qint64>{9, 3, 1, 1, 1500}));
    QVERIFY(input.texts.isEmpty());
    QCOMPARE(fake.count("getConfig"), 0);
    QVERIFY(fake.last("getConfig").entry.isEmpty());
}

void tst_LibraryFake::nestedFakesGiveTablesBack()
{
    QVERIFY(zentrikApi().login == &ZK_Login);
    {
        LibraryFake outer(LibraryFake::RealLibraries);
        QVERIFY(outer.zk.login == &ZK_Login);
        outer.zk.reboot = [](int) { return 11; };
        {
            LibraryFake inner;
            QCOMPARE(LibraryFake::active(), &inner);
            QCOMPARE(zentrikApi().reboot(1), -1);
            QCOMPARE(outer.count("reboot"), 0);
        }
        QCOMPARE(LibraryFake::active(), &outer);
        QCOMPARE(zentrikApi().reboot(1), 11);
        QCOMPARE(outer.count("reboot"), 1);
    }
    QVERIFY(!LibraryFake::active());
    QVERIFY(zentrikApi().login == &ZK_Login);
    QVERIFY(ombrelApi().getPort == &OM_GetPort);
}

QTEST_GUILESS_MAIN(tst_LibraryFake)
#include "tst_LibraryFake.moc"
