// The NVR dialog against a private simulator through the client's real
// path (the simulator client of tests/support: a client core set up for
// local log-in, recorders added to its registry and logged in), with the
// library's device messages handed to the reply route, as the main window
// does; the dialog claims them while it is shown. Shared by the simulator
// tests and the benchmark. GUI thread only; waiting runs the event loop.
#pragma once

#include "common/AppSettings.h"
#include "device/CallbackRecords.h"
#include "device/EventPayloads.h"
#include "device/ReplyRoute.h"
#include "nvrconfig/CNVRConfig.h"
#include "tests/support/SimClient.h"
#include "tests/support/StatusCollector.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

namespace nvrtest {

// Statuses as the collector keeps them; device messages to the dialog.
class MessageRouter : public StatusCollector
{
public:
    QPointer<CNVRConfig> dialog;
    int delivered = 0;

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(e->type()) != EVENT_DEVICE_MESSAGE) {
            StatusCollector::customEvent(event);
            return;
        }
        const auto *record = e->payload<DeviceMessageRecord>();
        // While the test follows a dialog: the replies some claim took.
        if (record && dialog && replyroute::deliver(*record) > 0)
            ++delivered;
    }
};

inline std::string recorderJson(const char *serial, const std::string &extra = std::string())
{
    std::string json = simtest::recorderJson(serial, 4);
    if (!extra.empty())
        json.insert(json.rfind('}'), ", " + extra);
    return json;
}

class NvrSimClient
{
public:
    // devices: simulator JSON objects; top: extra top-level settings. The
    // dialogs made afterwards wait replyTimeoutMs for an answer to a save.
    NvrSimClient(const std::vector<std::string> &devices,
                 const std::string &top,
                 int replyTimeoutMs)
        : m_client(devices, top, &m_router)
    {
        // Into the client's own settings file: suites running beside it write theirs.
        AppSettings::setValue(QStringLiteral("NvrConfig/ReplyTimeoutMs"), replyTimeoutMs);
    }
    ~NvrSimClient() { AppSettings::setFilePath(QString()); }

    bool ready() const { return m_client.ready(); }
    simtest::SimProcess &sim() { return m_client.sim(); }
    MessageRouter &router() { return m_router; }
    // Adds simulator device `index` as a recorder by address and logs it in;
    // null when the log-in was not confirmed.
    LiveDevice *addRecorder(int index, const char *serial)
    {
        return m_client.addRecorder(index, serial);
    }

private:
    MessageRouter m_router; // before the client, which posts to it
    simtest::SimClient m_client;
};

// The text of a table cell; empty when the cell has no item.
inline QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// The colours among every third pixel of every third row: a picture with
// next to nothing in it is a page that did not draw.
inline int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

} // namespace nvrtest
