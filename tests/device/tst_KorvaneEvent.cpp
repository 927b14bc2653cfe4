// Events own their payload: whether an event is delivered, dropped with its
// receiver or taken off the queue, its payload is freed exactly once, and a
// handler reads it only as the type it was posted with.
#include "device/CallbackRecords.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"

#include <QtTest>

#include <memory>

namespace {

// Counts the live instances, copies and moves included.
struct Counted
{
    static int alive;
    int tag = 0;
    explicit Counted(int t)
        : tag(t)
    {
        ++alive;
    }
    Counted(const Counted &o)
        : tag(o.tag)
    {
        ++alive;
    }
    Counted(Counted &&o) noexcept
        : tag(o.tag)
    {
        ++alive;
    }
    Counted &operator=(const Counted &) = default;
    ~Counted() { --alive; }
};
int Counted::alive = 0;

// Notes what the delivered events carried, read typed.
class Reader : public QObject
{
public:
    QList<int> tags;
    int otherTypes = 0; // payloads that answered to a type they were not posted with

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (const Counted *c = e->payload<Counted>())
            tags << c->tag;
        if (e->payload<QByteArray>() || e->payload<EventDevices>())
            ++otherTypes;
    }
};

enum Holding { AsValue, InUniquePtr };
enum Ending { Delivered, ReceiverDeleted, RemovedFromQueue };

KorvaneEvent *counted(Holding holding, int tag)
{
    if (holding == AsValue)
        return new KorvaneEvent(EVENT_DEVICE_MESSAGE, Counted(tag));
    return new KorvaneEvent(EVENT_DEVICE_MESSAGE, std::make_unique<Counted>(tag));
}

} // namespace

class tst_KorvaneEvent : public QObject
{
    Q_OBJECT

private slots:
    void init() { Counted::alive = 0; }

    void payloadFreedOnce_data()
    {
        QTest::addColumn<int>("holding");
        QTest::addColumn<int>("ending");
        QTest::newRow("value, delivered") << int(AsValue) << int(Delivered);
        QTest::newRow("value, receiver deleted first") << int(AsValue) << int(ReceiverDeleted);
        QTest::newRow("value, taken off the queue") << int(AsValue) << int(RemovedFromQueue);
        QTest::newRow("record, delivered") << int(InUniquePtr) << int(Delivered);
        QTest::newRow("record, receiver deleted first") << int(InUniquePtr) << int(ReceiverDeleted);
        QTest::newRow("record, taken off the queue") << int(InUniquePtr) << int(RemovedFromQueue);
    }

    void payloadFreedOnce()
    {
        QFETCH(int, holding);
        QFETCH(int, ending);
        auto reader = std::make_unique<Reader>();
        QCoreApplication::postEvent(reader.get(), counted(Holding(holding), 7));
        QCoreApplication::postEvent(reader.get(), counted(Holding(holding), 8));
        QCOMPARE(Counted::alive, 2);

        switch (Ending(ending)) {
        case Delivered:
            QCoreApplication::sendPostedEvents(reader.get());
            QCOMPARE(reader->tags, (QList<int>{7, 8}));
            QCOMPARE(reader->otherTypes, 0);
            break;
        case ReceiverDeleted:
            reader.reset();
            break;
        case RemovedFromQueue:
            QCoreApplication::removePostedEvents(reader.get(), EVENT_DEVICE_MESSAGE);
            QCoreApplication::sendPostedEvents(reader.get());
            QVERIFY(reader->tags.isEmpty());
            break;
        }
        QCOMPARE(Counted::alive, 0);
    }

    // An event on the stack, as sendEvent delivers them, frees its payload
    // when it goes out of scope; the numbers of the plain form stay apart.
    void sentEventAndNumbers()
    {
        Reader reader;
        {
            KorvaneEvent event(EVENT_GROUP_RECORD, Counted(3), 1);
            QCoreApplication::sendEvent(&reader, &event);
            QCOMPARE(event.value(), 1);
            QCOMPARE(event.number(), 0);
        }
        QCOMPARE(reader.tags, QList<int>{3});
        QCOMPARE(Counted::alive, 0);

        KorvaneEvent plain(EVENT_SWITCH_PAGE, 5, 2);
        QCOMPARE(plain.number(), 5);
        QCOMPARE(plain.value(), 2);
        QVERIFY(!plain.hasPayload());
        QVERIFY(!plain.payload<Counted>());
    }

    // What the library callbacks post is freed with the event when no
    // handler ever sees it (checked by the leak checker of the ASan build).
    void callbackRecordsDroppedWithReceiver()
    {
        auto receiver = std::make_unique<QObject>();
        setEventReceiver(receiver.get());
        Status_CB(3, 4, "online", nullptr);
        Message_CB(3, 1012, "<xml/>", nullptr);
        const QByteArray list(40, 'x');
        PlatformMessage_CB(8193, list.constData(), list.size());
        setEventReceiver(nullptr);
        receiver.reset();
        QCoreApplication::sendPostedEvents();
    }
};

QTEST_GUILESS_MAIN(tst_KorvaneEvent)
#include "tst_KorvaneEvent.moc"
