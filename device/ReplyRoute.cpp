#include "device/ReplyRoute.h"

#include "device/CallbackRecords.h"
#include "device/MessageCodes.h"

#include <QMutex>
#include <QObject>

#include <algorithm>
#include <vector>

namespace {

struct Claim
{
    quint64 id = 0;
    QObject *owner = nullptr;
    int loginHandle = replyroute::kAnyHandle;
    QVector<int> commands;
    replyroute::Receiver receiver;
    QMetaObject::Connection ownerGone;

    bool covers(const DeviceMessageRecord &reply) const
    {
        if (loginHandle != replyroute::kAnyHandle && loginHandle != reply.loginHandle)
            return false;
        return commands.isEmpty() || commands.contains(commandOfReply(reply.type));
    }
};

// In the order the claims were made. GUI thread only.
std::vector<Claim> &claims()
{
    static std::vector<Claim> list;
    return list;
}

quint64 s_nextId = 1;

QMutex s_tapMutex;
replyroute::LibraryTap s_tap; // guarded by s_tapMutex

replyroute::LibraryTap currentTap()
{
    QMutexLocker locker(&s_tapMutex);
    return s_tap;
}

std::vector<Claim>::iterator findOwner(const QObject *owner)
{
    return std::find_if(
            claims().begin(), claims().end(), [owner](const Claim &c) { return c.owner == owner; });
}

} // namespace

namespace replyroute {

void claim(QObject *owner, int loginHandle, const QVector<int> &commands, Receiver receiver)
{
    if (!owner || !receiver)
        return;
    auto it = findOwner(owner);
    if (it == claims().end()) {
        Claim fresh;
        fresh.owner = owner;
        fresh.ownerGone = QObject::connect(owner, &QObject::destroyed, [owner] { release(owner); });
        claims().push_back(std::move(fresh));
        it = claims().end() - 1;
    }
    // A new id: a reply being handed out does not reach the replaced claim's
    // receiver in its new form.
    it->id = s_nextId++;
    it->loginHandle = loginHandle;
    it->commands = commands;
    it->receiver = std::move(receiver);
}

void release(QObject *owner)
{
    auto it = findOwner(owner);
    if (it == claims().end())
        return;
    QObject::disconnect(it->ownerGone);
    claims().erase(it);
}

bool isClaimed(const QObject *owner)
{
    return findOwner(owner) != claims().end();
}

int deliver(const DeviceMessageRecord &reply)
{
    // A receiver may open a modal dialog (whose loop hands out further
    // replies), claim, release or destroy its owner: each claim of the
    // moment is looked up again before it is given the reply.
    std::vector<quint64> due;
    for (const Claim &c : claims()) {
        if (c.covers(reply))
            due.push_back(c.id);
    }
    int delivered = 0;
    for (const quint64 id : due) {
        const auto it = std::find_if(
                claims().begin(), claims().end(), [id](const Claim &c) { return c.id == id; });
        if (it == claims().end())
            continue;
        const Receiver receiver = it->receiver; // the claim may go while it runs
        receiver(reply);
        ++delivered;
    }
    return delivered;
}

void setLibraryTap(const LibraryTap &tap)
{
    QMutexLocker locker(&s_tapMutex);
    s_tap = tap;
}

void tapStatus(int loginHandle, int status, const char *text, void *user)
{
    const LibraryTap tap = currentTap();
    if (tap.onStatus)
        tap.onStatus(loginHandle, status, text, user);
}

void tapMessage(int loginHandle, int type, const char *text, void *user)
{
    const LibraryTap tap = currentTap();
    if (tap.onMessage)
        tap.onMessage(loginHandle, type, text, user);
}

void tapPlatformMessage(int code, const void *data, int length)
{
    const LibraryTap tap = currentTap();
    if (tap.onPlatformMessage && tap.platformCodes.contains(code))
        tap.onPlatformMessage(code, data, length);
}

} // namespace replyroute
