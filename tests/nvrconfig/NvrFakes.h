// What the NVR dialog's tests share without a simulator: a call table that
// records every library call the dialog and its pages make (and answers with
// a chosen result), a recorder record, and the hover of a navigation label.
#pragma once

#include "device/LiveDevice.h"
#include "device/SdkApi.h"
#include "nvrconfig/CNVRConfig.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/QSysConfigLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <QEvent>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <cstring>

namespace nvrtest {

// One library call, written "get 2500 h=7", "control 3500 h=7 ' '",
// "set 2520 h=7", "byid 1012 C200 <REQUEST_PARAM ChannelId=\"\"/>".
struct RecordedCalls
{
    QStringList calls;
    QList<QByteArray> texts; // the set and control texts, in order
    int result = 0;          // what every call returns
};

inline RecordedCalls &recorded()
{
    static RecordedCalls r;
    return r;
}

inline int fakeGet(int h, int cmd, int, const char *, int, int *out)
{
    if (out)
        *out = 0;
    recorded().calls << QStringLiteral("get %1 h=%2").arg(cmd).arg(h);
    return recorded().result;
}
inline int fakeSet(int h, int cmd, int, const char *xml, int length)
{
    recorded().calls << QStringLiteral("set %1 h=%2").arg(cmd).arg(h);
    recorded().texts << QByteArray(xml, length);
    return recorded().result;
}
inline int fakeControl(int h, int cmd, int, const char *param)
{
    recorded().calls << QStringLiteral("control %1 h=%2 '%3'").arg(cmd).arg(h).arg(QString::fromUtf8(param));
    recorded().texts << QByteArray(param);
    return recorded().result;
}
inline int fakeById(const char *id, int cmd, const char *text)
{
    recorded().calls << QStringLiteral("byid %1 %2 %3").arg(cmd).arg(QString::fromUtf8(id), QString::fromUtf8(text));
    return recorded().result;
}

// Installs the recording table for its lifetime.
class RecordingSdk
{
public:
    RecordingSdk()
    {
        m_saved = sdkApi();
        SdkApi api;
        api.getConfig = &fakeGet;
        api.setConfig = &fakeSet;
        api.systemControl = &fakeControl;
        api.sendCommandById = &fakeById;
        setSdkApi(api);
        clear();
    }
    ~RecordingSdk() { setSdkApi(m_saved); }
    void clear()
    {
        recorded().calls.clear();
        recorded().texts.clear();
        recorded().result = 0;
    }
    QStringList calls() const { return recorded().calls; }
    QList<QByteArray> texts() const { return recorded().texts; }
    void setResult(int r) { recorded().result = r; }

private:
    SdkApi m_saved;
};

inline DeviceConfig recorderRecord(int handle, const char *address = "127.0.0.21", DeviceKind kind = DeviceKind::RecorderByAddress)
{
    DeviceConfig d;
    d.kind = kind;
    std::strncpy(d.address, address, sizeof d.address - 1);
    std::strncpy(d.user, "admin", sizeof d.user - 1);
    d.loginHandle = handle;
    d.channelCount = 16;
    d.state = DeviceState::Online;
    return d;
}

// The pointer enters a label; its event is handled as the event loop would.
inline void hover(CNVRConfig &dialog, QSysConfigLabel *label)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    QCoreApplication::sendPostedEvents(&dialog);
}

// The pointer enters the category's label, then the label of that item of it.
inline void hoverItem(CNVRConfig &dialog, int category, int item)
{
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        if (dialog.categoryLabel(i)->index() == category)
            hover(dialog, dialog.categoryLabel(i));
    }
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!dialog.itemLabel(i)->isHidden() && dialog.itemLabel(i)->index() == item)
            hover(dialog, dialog.itemLabel(i));
    }
}

// Opens the dialog for a recorder as the live view does (without exec).
inline void openFor(CNVRConfig &dialog, LiveDevice *recorder, int channel = 1)
{
    dialog.setCurrentDevice(recorder, channel);
    dialog.setCurrentCategory(-1);
    dialog.selectCategory(0);
    dialog.show();
}

// Answers the next modal box (the format confirmation) with OK or Cancel.
inline void answerNextModal(bool ok)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ok] {
        auto *box = qobject_cast<QNvrWebMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QTest::mouseClick(static_cast<QPushButton *>(ok ? box->okButton() : box->cancelButton()), Qt::LeftButton);
        timer->deleteLater();
    });
    timer->start();
}

inline QString boxText(const CNVRConfig &dialog)
{
    return static_cast<QLabel *>(dialog.messageBox()->textLabel())->text();
}

} // namespace nvrtest
