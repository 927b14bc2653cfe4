// What the NVR dialog's tests share without a simulator: a call table that
// records every library call the dialog and its pages make (and answers with
// a chosen result), a recorder record, and the hover of a navigation label.
#pragma once

#include "device/LiveDevice.h"
#include "nvrconfig/CNVRConfig.h"
#include "nvrconfig/QSysCnfSystemInfo.h"
#include "tests/support/LibraryFake.h"
#include "ui_QSysCnfSystemInfo.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/QSysConfigLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace nvrtest {

// The library calls of the dialog, written "get 2500 h=7", "control 3500 h=7 ' '",
// "set 2520 h=7", "byid 1012 C200 <REQUEST_PARAM ChannelId=\"\"/>", on the
// one library fake; every call answers with a chosen result.
class RecordingSdk : public LibraryFake
{
public:
    RecordingSdk()
    {
        zk.getConfig = [](int, int, int, const char *, int, int *out) {
            if (out)
                *out = 0;
            return answer();
        };
        zk.setConfig = [](int, int, int, const char *, int) { return answer(); };
        zk.systemControl = [](int, int, int, const char *) { return answer(); };
        zk.sendCommandById = [](const char *, int, const char *) { return answer(); };
        answer() = 0;
    }
    void clear()
    {
        clearCalls();
        answer() = 0;
    }
    QStringList calls() const
    {
        QStringList written;
        for (const Call &call : LibraryFake::calls()) {
            if (call.entry == QLatin1String("getConfig"))
                written << QStringLiteral("get %1 h=%2").arg(call.numbers[1]).arg(call.numbers[0]);
            else if (call.entry == QLatin1String("setConfig"))
                written << QStringLiteral("set %1 h=%2").arg(call.numbers[1]).arg(call.numbers[0]);
            else if (call.entry == QLatin1String("systemControl"))
                written << QStringLiteral("control %1 h=%2 '%3'")
                                   .arg(call.numbers[1])
                                   .arg(call.numbers[0])
                                   .arg(QString::fromUtf8(call.texts[0].toLatin1()));
            else if (call.entry == QLatin1String("sendCommandById"))
                written << QStringLiteral("byid %1 %2 %3")
                                   .arg(call.numbers[0])
                                   .arg(QString::fromUtf8(call.texts[0].toLatin1()),
                                        QString::fromUtf8(call.texts[1].toLatin1()));
        }
        return written;
    }
    // The set and control texts, in order.
    QList<QByteArray> texts() const
    {
        QList<QByteArray> sent;
        for (const Call &call : LibraryFake::calls()) {
            if (call.entry == QLatin1String("setConfig")
                || call.entry == QLatin1String("systemControl"))
                sent << call.texts.value(0).toLatin1();
        }
        return sent;
    }
    void setResult(int r) { answer() = r; }

private:
    static int &answer()
    {
        static int result = 0;
        return result;
    }
};

inline DeviceConfig recorderRecord(int handle,
                                   const char *address = "127.0.0.21",
                                   DeviceKind kind = DeviceKind::RecorderByAddress)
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

// Answers the next modal box (a confirmation) with OK or Cancel; its
// question goes into *question when given (the caller's string outlives
// the answer).
inline void answerNextModal(bool ok, QString *question = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ok, question] {
        auto *box = qobject_cast<QNvrWebMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (question)
            *question = static_cast<QLabel *>(box->textLabel())->text();
        QTest::mouseClick(static_cast<QPushButton *>(ok ? box->okButton() : box->cancelButton()),
                          Qt::LeftButton);
        timer->deleteLater();
    });
    timer->start();
}

// The information page's pairing code drawn as the operator would: the
// button, then OK to the warning. False when no code was offered.
inline bool drawPairingCode(QSysCnfSystemInfo *page)
{
    if (!page->showCodeButton()->isVisible())
        return false;
    answerNextModal(true);
    QTest::mouseClick(page->showCodeButton(), Qt::LeftButton);
    return page->form()->label->isVisible();
}

inline QString boxText(const CNVRConfig &dialog)
{
    return static_cast<QLabel *>(dialog.messageBox()->textLabel())->text();
}

} // namespace nvrtest
