// The reply route: which claims a reply reaches, in which order, and what a
// receiver may do to the claims while a reply is handed out.
#include "device/CallbackRecords.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"

#include <QObject>
#include <QtTest>

#include <memory>
#include <thread>
#include <utility>

namespace {

std::unique_ptr<DeviceMessageRecord> reply(int handle, int type)
{
    return makeDeviceMessageRecord(handle, type, "<x/>", nullptr);
}

QStringList g_tapped; // what the library lane's tap heard

int failed(int command)
{
    return int(0x80000000u | unsigned(command));
}

} // namespace

class tst_ReplyRoute : public QObject
{
    Q_OBJECT

    QStringList m_log;

    replyroute::Receiver logAs(const QString &name)
    {
        return [this, name](const DeviceMessageRecord &r) {
            m_log << QString("%1:%2:%3").arg(name).arg(r.loginHandle).arg(r.type);
        };
    }

private slots:
    void init() { m_log.clear(); }

    void filters_data()
    {
        QTest::addColumn<int>("claimHandle");
        QTest::addColumn<QVector<int>>("commands");
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("reached");
        const QVector<int> all;
        const QVector<int> batch{CMD_CONFIG_FILE_UPLOAD, CMD_UPGRADE_CHECK};
        QTest::newRow("any handle, every number")
                << replyroute::kAnyHandle << all << 42 << 700 << true;
        QTest::newRow("any handle, handle 0") << replyroute::kAnyHandle << all << 0 << 3030 << true;
        QTest::newRow("own handle") << 7 << all << 7 << 700 << true;
        QTest::newRow("other handle") << 7 << all << 8 << 700 << false;
        QTest::newRow("claimed number") << replyroute::kAnyHandle << batch << 7 << 1009 << true;
        QTest::newRow("refusal of a claimed number")
                << replyroute::kAnyHandle << batch << 7 << failed(1001) << true;
        QTest::newRow("failure byte of a claimed number")
                << replyroute::kAnyHandle << batch << 7 << int(0xFF000000u | 1009u) << true;
        QTest::newRow("number not claimed")
                << replyroute::kAnyHandle << batch << 7 << 1022 << false;
        QTest::newRow("both filters, other handle") << 7 << batch << 8 << 1009 << false;
    }
    void filters()
    {
        QFETCH(int, claimHandle);
        QFETCH(QVector<int>, commands);
        QFETCH(int, handle);
        QFETCH(int, type);
        QFETCH(bool, reached);
        QObject owner;
        replyroute::claim(&owner, claimHandle, commands, logAs("a"));
        QCOMPARE(replyroute::deliver(*reply(handle, type)), reached ? 1 : 0);
        QCOMPARE(m_log.size(), reached ? 1 : 0);
        replyroute::release(&owner);
    }

    void claimsInTheirOrder()
    {
        QObject first, second, third;
        replyroute::claim(&first, replyroute::kAnyHandle, {}, logAs("first"));
        replyroute::claim(&second, 7, {}, logAs("second"));
        replyroute::claim(&third, replyroute::kAnyHandle, {}, logAs("third"));
        // A second claim replaces the first and keeps its place.
        replyroute::claim(&first, 7, {}, logAs("first'"));
        QCOMPARE(replyroute::deliver(*reply(7, 300)), 3);
        QCOMPARE(replyroute::deliver(*reply(8, 300)), 1);
        QCOMPARE(m_log,
                 (QStringList{"first':7:300", "second:7:300", "third:7:300", "third:8:300"}));
        replyroute::release(&first);
        replyroute::release(&second);
        replyroute::release(&third);
        QCOMPARE(replyroute::deliver(*reply(7, 300)), 0);
    }

    void releaseAndDestructionEndAClaim()
    {
        QObject kept;
        auto gone = std::make_unique<QObject>();
        replyroute::claim(&kept, replyroute::kAnyHandle, {}, logAs("kept"));
        replyroute::claim(gone.get(), replyroute::kAnyHandle, {}, logAs("gone"));
        QVERIFY(replyroute::isClaimed(gone.get()));
        gone.reset();
        QCOMPARE(replyroute::deliver(*reply(1, 205)), 1);
        replyroute::release(&kept);
        replyroute::release(&kept); // nothing left: no effect
        QVERIFY(!replyroute::isClaimed(&kept));
        QCOMPARE(replyroute::deliver(*reply(1, 205)), 0);
        QCOMPARE(m_log, QStringList{"kept:1:205"});
    }

    void receiversChangeTheClaimsWhileAReplyIsHandedOut()
    {
        // The first receiver destroys the second claim's owner and makes a
        // new claim; the second gets nothing, the new one only the next reply.
        QObject first, late;
        auto second = std::make_unique<QObject>();
        replyroute::claim(&first, replyroute::kAnyHandle, {}, [&](const DeviceMessageRecord &r) {
            m_log << QString("first:%1").arg(r.type);
            second.reset();
            replyroute::claim(&late, replyroute::kAnyHandle, {}, logAs("late"));
        });
        replyroute::claim(second.get(), replyroute::kAnyHandle, {}, logAs("second"));
        QCOMPARE(replyroute::deliver(*reply(3, 501)), 1);
        QCOMPARE(m_log, QStringList{"first:501"});
        // A receiver that releases itself and hands out a reply of its own
        // (a modal dialog's loop) while the outer one is under way.
        replyroute::claim(&first, replyroute::kAnyHandle, {}, [&](const DeviceMessageRecord &r) {
            m_log << QString("first:%1").arg(r.type);
            replyroute::release(&first);
            replyroute::deliver(*reply(3, 502));
        });
        m_log.clear();
        QCOMPARE(replyroute::deliver(*reply(3, 501)), 2);
        QCOMPARE(m_log, (QStringList{"first:501", "late:3:502", "late:3:501"}));
        replyroute::release(&late);
    }

    // A claim replaced while a reply is handed out is a new claim: that reply
    // reaches neither its old nor its new receiver, the next one reaches the
    // new receiver only, in the claim's place.
    void aClaimReplacedDuringAReplyTakesOnlyLaterReplies()
    {
        QObject first, second, third;
        bool replaced = false;
        replyroute::claim(&first, replyroute::kAnyHandle, {}, [&](const DeviceMessageRecord &r) {
            m_log << QString("first:%1").arg(r.type);
            if (!std::exchange(replaced, true))
                replyroute::claim(&second, replyroute::kAnyHandle, {}, logAs("second'"));
        });
        replyroute::claim(&second, replyroute::kAnyHandle, {}, logAs("second"));
        replyroute::claim(&third, replyroute::kAnyHandle, {}, logAs("third"));
        QCOMPARE(replyroute::deliver(*reply(5, 601)), 2);
        QCOMPARE(m_log, (QStringList{"first:601", "third:5:601"}));
        m_log.clear();
        QCOMPARE(replyroute::deliver(*reply(5, 602)), 3);
        QCOMPARE(m_log, (QStringList{"first:602", "second':5:602", "third:5:602"}));
        replyroute::release(&first);
        replyroute::release(&second);
        replyroute::release(&third);
    }

    // The tap hears at once, on the calling (library) thread: every status
    // and reply, and only the platform messages it names.
    void theLibraryLaneHearsOnTheLibrarysThread()
    {
        g_tapped.clear();
        replyroute::LibraryTap tap;
        tap.onStatus = [](int handle, int status, const char *, void *) {
            g_tapped << QString("status:%1:%2").arg(handle).arg(status);
        };
        tap.onMessage = [](int handle, int type, const char *text, void *) {
            g_tapped << QString("reply:%1:%2:%3").arg(handle).arg(type).arg(text);
        };
        tap.onPlatformMessage = [](int code, const void *, int length) {
            g_tapped << QString("platform:%1:%2").arg(code).arg(length);
        };
        tap.platformCodes = {8251};
        replyroute::setLibraryTap(tap);
        std::thread library([] {
            replyroute::tapStatus(4, 50, "16", nullptr);
            replyroute::tapMessage(4, 1020, "<x/>", nullptr);
            replyroute::tapPlatformMessage(8251, "day", 3);
            replyroute::tapPlatformMessage(8196, "header", 6);
        });
        library.join();
        QCOMPARE(g_tapped, (QStringList{"status:4:50", "reply:4:1020:<x/>", "platform:8251:3"}));
        replyroute::setLibraryTap({});
        replyroute::tapStatus(4, 50, "16", nullptr);
        replyroute::tapPlatformMessage(8251, "day", 3);
        QCOMPARE(g_tapped.size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_ReplyRoute)
#include "tst_ReplyRoute.moc"
