// Shared pieces of the remote configuration tests: a recording call table
// for the device library (what the pages send), a recording message sink
// (the boxes the operator would see), a settings file of their own (time-out,
// pairing address), capability registration from a token string, reply
// texts, and stand-in pages for the ids this build has no page for.
#pragma once

#include "common/AppSettings.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/RemoteCfg_Widget.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "tests/support/LibraryFake.h"
#include "widgets/ConfigMessageBox.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rctest {

// What reached the library through the call table.
struct SentCall
{
    char kind; // 'g' get, 's' set, 'c' system control
    int handle;
    int cmd;
    QByteArray text;
};

// The device library as the pages see it: the one library fake over the
// real library, with the configuration calls answered by result().
class FakeLibrary : public LibraryFake
{
public:
    FakeLibrary()
        : LibraryFake(RealLibraries)
    {
        zk.getConfig = [](int, int, int, const char *, int, int *) { return result(); };
        zk.setConfig = [](int, int, int, const char *, int) { return result(); };
        zk.systemControl = [](int, int, int, const char *) { return result(); };
        result() = 0;
    }

    // The configuration calls so far.
    static std::vector<SentCall> calls()
    {
        std::vector<SentCall> sent;
        if (!active())
            return sent;
        for (const Call &call : active()->LibraryFake::calls()) {
            if (call.entry == QLatin1String("getConfig"))
                sent.push_back({'g', int(call.numbers[0]), int(call.numbers[1]), QByteArray()});
            else if (call.entry == QLatin1String("setConfig"))
                sent.push_back({'s',
                                int(call.numbers[0]),
                                int(call.numbers[1]),
                                call.texts.value(0).toLatin1()});
            else if (call.entry == QLatin1String("systemControl"))
                sent.push_back({'c',
                                int(call.numbers[0]),
                                int(call.numbers[1]),
                                call.texts.value(0).toLatin1()});
        }
        return sent;
    }
    // What the library returns (negative: not sent).
    static int &result()
    {
        static int r = 0;
        return r;
    }
    // The commands sent so far, as "g305", "s325", "c1027".
    static QStringList sent()
    {
        QStringList out;
        for (const SentCall &c : calls())
            out << QString("%1%2").arg(QChar(c.kind)).arg(c.cmd);
        return out;
    }
    static QByteArray lastSet(int cmd)
    {
        const std::vector<SentCall> all = calls();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->kind == 's' && it->cmd == cmd)
                return it->text;
        return QByteArray();
    }
    static void clear()
    {
        if (active())
            active()->clearCalls();
    }
};

// The boxes shown and the questions asked, as "title|text"; every question
// is answered with `answer`.
class MessageRecorder : public ConfigMessageSink
{
public:
    MessageRecorder() { setConfigMessageSink(this); }
    ~MessageRecorder() override { setConfigMessageSink(nullptr); }
    void showMessage(QWidget *, const QString &title, const QString &text) override
    {
        messages << title + QLatin1Char('|') + text;
    }
    bool askQuestion(QWidget *, const QString &title, const QString &text) override
    {
        questions << title + QLatin1Char('|') + text;
        return answer;
    }
    QString last() const { return messages.isEmpty() ? QString() : messages.last(); }
    QStringList messages;
    QStringList questions;
    bool answer = true;
};

// korvane.ini of the test: a short reply time-out and, when given, the
// pairing address and cloud-id suffix.
class SettingsScope
{
public:
    explicit SettingsScope(int timeoutMs = 300,
                           const QString &appAddress = QString(),
                           const QString &suffix = QString())
    {
        AppSettings::setFilePath(m_dir.path() + QStringLiteral("/korvane.ini"));
        AppSettings::setValue(QStringLiteral("RemoteConfig/ReplyTimeoutMs"), timeoutMs);
        if (!appAddress.isEmpty())
            AppSettings::setValue(QStringLiteral("RemoteConfig/AppDownloadAddress"), appAddress);
        if (!suffix.isEmpty())
            AppSettings::setValue(QStringLiteral("RemoteConfig/CloudIdSuffix"), suffix);
    }
    ~SettingsScope() { AppSettings::setFilePath(QString()); }

private:
    QTemporaryDir m_dir;
};

// Registers a camera's capability record from a token string, as the main
// window does on reply 1020.
inline DevCapability
registerCamera(int handle, const char *tokens, const char *address = "127.0.0.11")
{
    DevCapability c;
    c.loginHandle = handle;
    c.applyCapabilityString(tokens);
    std::strncpy(c.address, address, sizeof c.address - 1);
    std::strncpy(c.userName, "admin", sizeof c.userName - 1);
    DevCapabilityMap::instance()->insert(handle, c);
    return c;
}

// "Branch[entry,entry]|Branch[...]" of a dialog's tree.
inline QString treeText(const RemoteConfigSetting &dialog)
{
    QStringList branches;
    const QStandardItemModel *model = dialog.treeModel();
    for (int b = 0; b < model->rowCount(); ++b) {
        const QModelIndex branch = model->index(b, 0);
        QStringList entries;
        for (int r = 0; r < model->rowCount(branch); ++r)
            entries << model->index(r, 0, branch).data().toString();
        branches << branch.data().toString() + "[" + entries.join(',') + "]";
    }
    return branches.join('|');
}

inline int failure(int cmd)
{
    return int(0x80000000u | unsigned(cmd));
}

// A page of an id this build has no page for: it counts what the dialog
// does to it and asks for one block (or nothing: 0).
class StandInPage : public RemoteCfg_Widget
{
public:
    StandInPage(QWidget *parent, int requestCmd)
        : RemoteCfg_Widget(parent)
        , m_requestCmd(requestCmd)
    {}
    void getRemoteConfigCmd(int loginHandle) override
    {
        m_loginHandle = loginHandle;
        ++requests;
        if (m_requestCmd > 0)
            requestBlock(m_requestCmd);
    }
    int setDevCapability(const DevCapability *capability) override
    {
        ++capabilityHands;
        return capability ? 0 : -1;
    }
    void startPreview() override { ++previewStarts; }
    void stopPreview() override { ++previewStops; }
    int send(int cmd, const QByteArray &text) { return saveConfig(cmd, text); }

    int requests = 0;
    int capabilityHands = 0;
    int previewStarts = 0;
    int previewStops = 0;
    int refreshes = 0;

private:
    int m_requestCmd = 0;
};

// The expected set text of that name in the test data.
// The program's translation of one language (its .qm file in the program
// folder, "" for the sources' English) installed while the scope lasts.
class LanguageScope
{
public:
    explicit LanguageScope(const QString &qmFile)
    {
        m_loaded = qmFile.isEmpty()
                   || (m_translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + qmFile)
                       && QCoreApplication::installTranslator(&m_translator));
    }
    ~LanguageScope() { QCoreApplication::removeTranslator(&m_translator); }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// Whether the combo's box has room for the text it shows.
inline bool showsWhole(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = combo->currentText();
    const QRect field = combo->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().horizontalAdvance(combo->currentText()) <= field.width();
}

inline QByteArray golden(const char *name)
{
    QFile file(qEnvironmentVariable("KORVANE_TEST_DATA") + "/settext/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing golden file>");
}

// The named child of the page; a warning when there is none.
template<class T> T *child(QObject *page, const char *name)
{
    T *w = page->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

// The texts of one column of a model, top to bottom.
inline QStringList column(QStandardItemModel *model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, c).data().toString();
    return out;
}

// A page for the camera of that handle as the dialog makes it: the cache
// reset for the camera, the page's block asked for and, when a reply is
// given, filled from it; the calls sent so far forgotten.
template<class Page> std::unique_ptr<Page> openFilledPage(int handle, int cmd, const char *reply)
{
    RemoteConfigData::instance()->resetForDevice(handle);
    auto page = std::make_unique<Page>(nullptr);
    page->getRemoteConfigCmd(handle);
    if (reply)
        page->onDeviceReply(handle, cmd, reply);
    FakeLibrary::clear();
    return page;
}

// The base of the page tests over the recording library: what each test
// function gets afresh (the library, a settings file with a 300 ms reply
// time-out, the message boxes), made by startScope() in init() and dropped,
// the dialog and boxes first, by endScope() in cleanup(); and the dialog as
// the main window opens it.
class PageTestBase : public QObject
{
protected:
    void startScope()
    {
        m_library = std::make_unique<FakeLibrary>();
        m_settings = std::make_unique<SettingsScope>(300);
        m_messages = std::make_unique<MessageRecorder>();
    }
    // The dialog for the camera of that handle, its cache reset first, set
    // up and shown without a modal loop (the camera registered beforehand).
    void showDialog(int handle)
    {
        RemoteConfigData::instance()->resetForDevice(handle);
        m_dialog = std::make_unique<RemoteConfigSetting>(nullptr, handle);
        m_dialog->setGeometry(0, 0, 1024, 720);
        m_dialog->initDevice(handle);
        m_dialog->show();
    }
    void endScope()
    {
        m_dialog.reset();
        m_messages.reset();
        m_settings.reset();
        m_library.reset();
    }

    std::unique_ptr<FakeLibrary> m_library;
    std::unique_ptr<SettingsScope> m_settings;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<RemoteConfigSetting> m_dialog;
};

} // namespace rctest
