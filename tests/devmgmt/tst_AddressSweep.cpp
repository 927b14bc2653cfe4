// Checks of new network settings, the free-address sweeps with the fake
// prober, which prober answers for which address, the adapter list and
// the echo-reply match. No probe leaves loopback: real subnets meet only a
// fake ICMP pinger.
#include "common/AppSettings.h"
#include "common/Ipv4Text.h"
#include "common/Subnet.h"
#include "devmgmt/NetSettingsCheck.h"
#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"
#include "platform/NetworkAdapters.h"
#include "platform/PlatformFakes.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// Turns dotted text into the address in network byte order, the form pingHost and isOwnEchoReply
// take here; parseIpv4, sweepCandidates and the literal 0x7F000900u work in host order instead, so
// the two forms must not be mixed.
quint32 net(const char *dotted)
{
    return qToBigEndian(QHostAddress(QString::fromLatin1(dotted)).toIPv4Address());
}

} // namespace

// Qt Test runs each private slot as a test function, calling init before and cleanup after every
// one; m_dir lives for the whole object, so each function's settings file stays apart from the
// others.
class tst_AddressSweep : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        // Names the settings file after the running test function, so values written by one
        // function (Network/PingSubnets, Network/Adapters, Network/LocalAddresses) are never read
        // by the next.
        AppSettings::setFilePath(
                m_dir.filePath(QString("korvane_%1.ini").arg(QTest::currentTestFunction())));
    }
    void cleanup()
    {
        // The fakes handed over in the test functions are locals, so the hooks are cleared here; a
        // pointer left set would point at a destroyed object in the next function.
        setPingerForTest(nullptr);
        setIcmpPingerForTest(nullptr);
        setAddressSourceForTest(nullptr);
        setAdapterSourceForTest(nullptr);
        AppSettings::setFilePath(QString());
    }

    void checks_data()
    {
        // Each row changes one field of a valid set, so the expected error can only come from that
        // field.
        QTest::addColumn<QStringList>("texts"); // address, mask, gateway, dns1, dns2
        QTest::addColumn<int>("error");
        const QString mask = "255.255.255.0";
        QTest::newRow("good")
                << QStringList{"192.168.1.20", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::None);
        QTest::newRow("empty address") << QStringList{"", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                                       << int(NetSettingsError::AddressEmpty);
        QTest::newRow("empty mask")
                << QStringList{"192.168.1.20", "", "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::MaskEmpty);
        QTest::newRow("empty gateway")
                << QStringList{"192.168.1.20", mask, "", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::GatewayEmpty);
        QTest::newRow("empty dns1")
                << QStringList{"192.168.1.20", mask, "192.168.1.1", "", "1.1.1.1"}
                << int(NetSettingsError::Dns1Empty);
        QTest::newRow("empty dns2")
                << QStringList{"192.168.1.20", mask, "192.168.1.1", "8.8.8.8", ""}
                << int(NetSettingsError::Dns2Empty);
        QTest::newRow("address is the gateway")
                << QStringList{"192.168.1.1", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::SameAsGateway);
        // Matches the inUse predicate in checks(), which stands for an address that answers on the
        // network.
        QTest::newRow("in use")
                << QStringList{"192.168.1.77", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::AddressInUse);
        // Matches the clientUses predicate in checks(), which stands for an address already held
        // by a device in the client.
        QTest::newRow("an added device's address")
                << QStringList{"192.168.1.88", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::AddressOfClientDevice);
        // A leading zero in an octet makes the text NotAnAddress rather than being read as host
        // 20.
        QTest::newRow("leading zeros")
                << QStringList{"192.168.1.020", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::NotAnAddress);
        QTest::newRow("dns not an address")
                << QStringList{"192.168.1.20", mask, "192.168.1.1", "dns", "1.1.1.1"}
                << int(NetSettingsError::NotAnAddress);
        QTest::newRow("short form")
                << QStringList{"10.5", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::NotAnAddress);
        QTest::newRow("mask with a hole")
                << QStringList{"192.168.1.20", "255.255.0.255", "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::MaskInvalid);
        QTest::newRow("zero mask")
                << QStringList{"192.168.1.20", "0.0.0.0", "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::MaskInvalid);
        QTest::newRow("gateway in another subnet")
                << QStringList{"10.0.0.5", mask, "10.0.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::Inconsistent);
        QTest::newRow("network address")
                << QStringList{"192.168.1.0", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::HostInvalid);
        QTest::newRow("broadcast address")
                << QStringList{"192.168.1.255", mask, "192.168.1.1", "8.8.8.8", "1.1.1.1"}
                << int(NetSettingsError::HostInvalid);
        QTest::newRow("/25 broadcast") << QStringList{"192.168.1.127",
                                                      "255.255.255.128",
                                                      "192.168.1.1",
                                                      "8.8.8.8",
                                                      "1.1.1.1"}
                                       << int(NetSettingsError::HostInvalid);
    }
    void checks()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, error);
        // Field order follows the data column: address, mask, gateway, dns1, dns2.
        NetSettingsInput input{texts[0], texts[1], texts[2], texts[3], texts[4]};
        const auto inUse
                = [](const QString &address) { return address == QLatin1String("192.168.1.77"); };
        const auto clientUses
                = [](const QString &address) { return address == QLatin1String("192.168.1.88"); };
        QCOMPARE(int(checkNetSettings(input, true, inUse, clientUses)), error);
    }

    // The candidates of a re-addressing sweep and what probing them finds.
    void sweep_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("answering");
        // max is how many free addresses to collect before stopping; asked is every address
        // probed, in probe order.
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("found");
        const QString c24 = QStringLiteral("255.255.255.0");
        // Up starts at the address itself; .251 answers so it is dropped, .252 is the gateway and
        // never probed, and .255 as broadcast is not a candidate.
        QTest::newRow("up: ascending, gateway skipped")
                << "127.0.9.250" << c24 << "127.0.9.252" << false << QStringList{"127.0.9.251"}
                << 10 << QStringList{"127.0.9.250", "127.0.9.251", "127.0.9.253", "127.0.9.254"}
                << QStringList{"127.0.9.250", "127.0.9.253", "127.0.9.254"};
        // .10 answers, .11 and .12 are free; with max 2 the sweep stops after .12 and probes
        // nothing more.
        QTest::newRow("up: stops at max")
                << "127.0.9.10" << c24 << "" << false << QStringList{"127.0.9.10"} << 2
                << QStringList{"127.0.9.10", "127.0.9.11", "127.0.9.12"}
                << QStringList{"127.0.9.11", "127.0.9.12"};
        // The broadcast itself as start leaves nothing above it, so no probe is made.
        QTest::newRow("up: last number 255") << "127.0.9.255" << c24 << "" << false << QStringList()
                                             << 3 << QStringList() << QStringList();
        // The /25 ends at .127, its broadcast, so an upward sweep from .124 gets only .124 to
        // .126.
        QTest::newRow("up: ends before the /25's broadcast")
                << "127.0.9.124"
                << "255.255.255.128"
                << "" << false << QStringList() << 10
                << QStringList{"127.0.9.124", "127.0.9.125", "127.0.9.126"}
                << QStringList{"127.0.9.124", "127.0.9.125", "127.0.9.126"};
        // The upper /25 spans .128 to .255; a down sweep begins just below the broadcast at .254,
        // skips .253 (the address itself) and .252 (the gateway), and stops at .251 once max 2 is
        // reached.
        QTest::newRow("down: own and gateway skipped, inside the upper /25")
                << "127.0.9.253"
                << "255.255.255.128"
                << "127.0.9.252" << true << QStringList() << 2
                << QStringList{"127.0.9.254", "127.0.9.251"}
                << QStringList{"127.0.9.254", "127.0.9.251"};
        // A /24 swept down to its last host: .1 is probed (and taken when free).
        QTest::newRow("down: a /24 reaches .1")
                << "127.0.9.7" << c24 << "127.0.9.254" << true << QStringList{"127.0.9.2"} << 300 <<
                [] {
                    QStringList all;
                    // Every host from .253 down to .1 except .7, the address itself; .254 is the
                    // gateway and .255 the broadcast.
                    for (int host = 253; host >= 1; --host)
                        if (host != 7)
                            all << QStringLiteral("127.0.9.%1").arg(host);
                    return all;
                }()
                << [] {
                       QStringList all;
                       for (int host = 253; host >= 1; --host)
                           if (host != 7 && host != 2)
                               all << QStringLiteral("127.0.9.%1").arg(host);
                       return all;
                   }();
        // The subnet is .128 to .255, so the sweep ends at .129 and never probes the network
        // address .128.
        QTest::newRow("down: nothing below the /25's network address")
                << "127.0.9.130"
                << "255.255.255.128"
                << "" << true << QStringList{"127.0.9.254"} << 200 <<
                [] {
                    QStringList all;
                    // .254 is asked even though it answers; the found list below starts at .253
                    // for that reason.
                    for (int host = 254; host >= 129; --host)
                        if (host != 130)
                            all << QStringLiteral("127.0.9.%1").arg(host);
                    return all;
                }()
                << [] {
                       QStringList all;
                       for (int host = 253; host >= 129; --host)
                           if (host != 130)
                               all << QStringLiteral("127.0.9.%1").arg(host);
                       return all;
                   }();
    }
    void sweep()
    {
        QFETCH(QString, from);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(bool, down);
        QFETCH(QStringList, answering);
        QFETCH(int, max);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, found);
        FakePinger pinger;
        // Addresses in answering are reported taken by the fake and so left out of the result.
        pinger.answering = QSet<QString>(answering.begin(), answering.end());
        setPingerForTest(&pinger);
        quint32 start = 0, netmask = 0, gatewayAddress = 0;
        QVERIFY(parseIpv4(from, &start));
        QVERIFY(parseIpv4(mask, &netmask));
        // An empty gateway leaves gatewayAddress at 0, and the rows without a gateway still probe
        // every host.
        QVERIFY(gateway.isEmpty() || parseIpv4(gateway, &gatewayAddress));
        const QVector<quint32> candidates
                = down ? sweepCandidates(
                          start, netmask, gatewayAddress, SweepDirection::Down, start)
                       : sweepCandidates(start, netmask, gatewayAddress, SweepDirection::Up);
        QCOMPARE(collectFreeAddresses(candidates, max), found);
        // Comparing the probe order as well checks that candidates are tried in order and that
        // probing stops once max is reached.
        QCOMPARE(pinger.asked(), asked);
    }

    // The sweep stops before its next probe once the flag is set.
    void stopFlagEndsTheSweepWithinOneProbe()
    {
        FakePinger pinger;
        // Each probe takes 50 ms, so the worker is still sweeping when the flag is set.
        pinger.delayMs = 50;
        pinger.answering = {};
        setPingerForTest(&pinger);
        std::atomic<bool> stop{false};
        QStringList found;
        std::thread worker([&] {
            QVector<quint32> candidates;
            for (quint32 host = 1; host <= 254; ++host)
                candidates << (0x7F000900u | host);
            found = collectFreeAddresses(candidates, 253, &stop);
        });
        // Waits until the sweep has surely started before setting the flag.
        QTRY_VERIFY(pinger.asked().size() >= 3);
        const int askedBeforeStop = pinger.asked().size();
        stop = true;
        worker.join();
        // At most the probe that had begun when the flag was set (and one
        // that started between the check and the count) follows; timing is
        // the bench's job (--mode batch), not a test's.
        const int asked = pinger.asked().size();
        QVERIFY2(asked <= askedBeforeStop + 1,
                 qPrintable(
                         QStringLiteral("%1 probes after the stop").arg(asked - askedBeforeStop)));
        // Every free address found needs a probe of its own, so found can never be longer than
        // asked.
        QVERIFY(found.size() <= asked);
    }

    // 127/8: taken when a device port accepts; nothing else is contacted.
    void loopbackIsProbedByPort()
    {
        // The offset moves the device port 555 to 41555, where the test server below listens.
        qputenv("ZENTRIK_PORT_OFFSET", "41000");
        QTcpServer device;
        QVERIFY(device.listen(QHostAddress("127.0.77.5"), quint16(555 + 41000)));
        // 0 means the address answered and is taken, 1 that nothing answered; collectFreeAddresses
        // then keeps only the 1s.
        QCOMPARE(pingHost(net("127.0.77.5")), 0);
        QCOMPARE(pingHost(net("127.0.77.6")), 1);
        quint32 start = 0;
        QVERIFY(parseIpv4("127.0.77.4", &start));
        // Up from .4 with max 2 gives .4 and .6, since .5 accepts on the device port.
        QCOMPARE(
                collectFreeAddresses(sweepCandidates(start, 0xFFFFFF00u, 0, SweepDirection::Up), 2),
                (QStringList{"127.0.77.4", "127.0.77.6"}));
        // Removed again so that later test functions see no offset.
        qunsetenv("ZENTRIK_PORT_OFFSET");
    }

    void realSubnetsOnlyWhenConfigured()
    {
        FakePinger icmp;
        setIcmpPingerForTest(&icmp);
        // -1 means not probed at all; with no Network/PingSubnets setting the ICMP pinger is never
        // asked.
        QCOMPARE(pingHost(net("10.9.8.7")), -1); // not configured: not probed
        QVERIFY(icmp.asked().isEmpty());
        AppSettings::setValue("Network/PingSubnets", "10.9.8.0/24, 127.0.0.0/8, bogus");
        // The fake ICMP pinger answers nobody, so the probed address comes back as 1.
        QCOMPARE(pingHost(net("10.9.8.7")), 1);
        QCOMPARE(pingHost(net("10.9.9.7")), -1);
        QCOMPARE(icmp.asked(), QStringList{"10.9.8.7"});
    }

    void adapters()
    {
        // Configured adapters win over local addresses; local addresses stand
        // for their /24 with the gateway at host 1.
        AppSettings::setValue("Network/LocalAddresses", "127.0.12.7");
        QList<AdapterAddress> list = adapterAddresses();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].address, QString("127.0.12.7"));
        QCOMPARE(list[0].mask, QString("255.255.255.0"));
        QCOMPARE(list[0].gateway, QString("127.0.12.1"));
        // Entries are address/mask/gateway; the second's empty gateway comes back as an empty
        // string.
        AppSettings::setValue("Network/Adapters",
                              "127.0.13.9/255.255.0.0/127.0.13.254, 127.0.14.2/255.255.255.0/");
        list = adapterAddresses();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].mask, QString("255.255.0.0"));
        QCOMPARE(list[0].gateway, QString("127.0.13.254"));
        QCOMPARE(list[1].gateway, QString());
        FixedAdapterSource fake({{"10.0.0.5", "255.0.0.0", "0.0.0.0"}});
        // The adapter source set for the test wins over both settings still in place.
        setAdapterSourceForTest(&fake);
        QCOMPARE(adapterAddresses().first().address, QString("10.0.0.5"));
    }

    void routeTable()
    {
        // Text in the Linux /proc/net/route layout; only the eth0 row with destination and mask 0
        // and the gateway flag set is a default route with a gateway.
        const QByteArray text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
                                "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\n"
                                "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n"
                                "wlan0\t00000000\t00000000\t0001\t0\t0\t600\t00000000\n";
        // The gateway field's bytes come back reversed: 0101A8C0 gives 0xC0A80101; the wlan0
        // default row has a zero gateway and is not listed.
        QCOMPARE(defaultGatewaysFromRouteTable(text), QList<quint32>{0xC0A80101u});
    }

    void echoReplies_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<bool>("ours");
        const QByteArray ipHeader = QByteArray::fromHex("4500001c00000000400100000a000005"
                                                        "0a000001");
        const QByteArray reply
                = QByteArray::fromHex("0000000034120200"); // type 0, id 0x1234 LE, seq 2 LE
        // With raw set the packet carries the IP header before the ICMP message, as a raw socket
        // delivers it.
        QTest::newRow("raw, ours") << true << ipHeader + reply << true;
        QTest::newRow("raw, other identifier")
                << true << ipHeader + QByteArray::fromHex("0000000035120200") << false;
        QTest::newRow("raw, other sequence")
                << true << ipHeader + QByteArray::fromHex("0000000034120100") << false;
        QTest::newRow("raw, error message")
                << true << ipHeader + QByteArray::fromHex("0300000034120200") << false;
        // Differs from ipHeader only in the byte the row name calls the source, so the reply is
        // not taken as coming from the probed host.
        QTest::newRow("raw, other source") << true
                                           << QByteArray::fromHex("4500001c00000000400100000a000009"
                                                                  "0a000001")
                                                      + reply
                                           << false;
        // Only three ICMP bytes follow the header, fewer than an echo reply's eight.
        QTest::newRow("raw, too short")
                << true << ipHeader + QByteArray::fromHex("000000") << false;
        // Without raw the packet is the bare ICMP message, as a datagram socket delivers it.
        QTest::newRow("datagram, ours") << false << reply << true;
        QTest::newRow("datagram, other sequence")
                << false << QByteArray::fromHex("0000000034120000") << false;
    }
    void echoReplies()
    {
        QFETCH(bool, raw);
        QFETCH(QByteArray, packet);
        QFETCH(bool, ours);
        const quint32 probed = net("10.0.0.5");
        // Identifier 0x1234 and sequence 2 are the values the reply rows carry.
        const quint16 identifier = 0x1234;
        QCOMPARE(isOwnEchoReply(reinterpret_cast<const unsigned char *>(packet.constData()),
                                packet.size(),
                                raw,
                                probed,
                                probed,
                                identifier,
                                2),
                 ours);
    }
};

// Creates the application and runs every test function; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AddressSweep)
#include "tst_AddressSweep.moc"
