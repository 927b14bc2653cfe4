// The base of the recorder's per-channel pages (stream, preview): the shown
// channel's list, the copy selector and its copy mode, forgetting one
// recorder and opening the next, the test whether a channel may be asked
// for, and the Apply that sends the shown channel with the marked copies and
// forgets the marks once the recorder accepts. NvrChannelRecordPage adds the
// page's per-channel records, held by value: one fresh record per channel
// when a recorder opens; a record is marked for a copy only once its
// channel's block has been read. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QVector>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QSysCnfChannelSel;
struct LiveDevice;

class NvrChannelPage : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    ~NvrChannelPage() override;

    // Forgets the recorder: no records, no channels, an empty form.
    void clearForDevice() override;
    // Nothing to take away: the form goes each time the page asks for a
    // channel, and is filled only by a reply that is read.
    void replyFailed(int) override {}
    // Opens the page on channel number `channel` (from 1) of a recorder and
    // asks for that channel only.
    void setDeviceInfo(LiveDevice *recorder, int channel);
    // Asks the recorder for one channel's block (255: all); -1 when nothing
    // was sent. The selector asks through this for the channels it ticks.
    virtual int requestChannelBlock(int index) = 0;

    int channelCount() const { return m_channelCount; }
    int shownChannel() const;
    bool copyMode() const { return m_copyMode; }
    bool formLoaded() const { return m_formLoaded; }
    QSysCnfChannelSel *channelSelector() const { return m_selector; }

protected:
    NvrChannelPage(NvrPageHost *host, QWidget *parent);

    // The form's channel list and the line under the form; the page's
    // constructor passes them once its form is built.
    void setChannelWidgets(QComboBox *channelList, QLabel *infoLine);

    // What the page's form does for the base.
    // The values on the form go (the lists that a recorder fills included).
    virtual void clearForm() = 0;
    // What the page holds besides records and form: forgotten with the
    // recorder, after the form is cleared.
    virtual void forgetDevice() {}
    // The controls that edit and save a channel.
    virtual void setFormEnabled(bool enabled) = 0;
    // The shown channel changed while a recorder is open: the form held the
    // channel before, and goes.
    virtual void channelChanged() {}
    // Asks for the shown channel when it changes.
    virtual void requestShownChannel(int index) = 0;
    // Apply's state follows whether the shown channel's block is on the form.
    virtual void updateSaving() = 0;
    // Fresh, unread records 0..count-1.
    virtual void resetRecords(int count) = 0;
    // Marks the ticked channels whose block has been read for a copy.
    virtual void markRecords(int copyType, const QVector<int> &ticked) = 0;
    // Whether the block of a channel index has been read.
    virtual bool recordLoaded(int index) const = 0;

    // A channel may be asked for unless its own record in the registry is
    // off line or reached through ONVIF; outside copy mode the form then
    // goes, says why and is disabled. Enables the form for a usable one.
    bool mayAskChannel(int index);
    bool channelUsable(int index) const;
    // Shows the selector for a copy; the page is in copy mode until the
    // shown channel changes.
    void openSelector(int copyType, const QString &title);
    // Apply: sends the set text, shows the recorder's answer and, when it
    // accepts, forgets the marks (refused: the marks stay, and Apply sends
    // the same channels again).
    void sendChannels(int command, const QByteArray &message);
    QLabel *infoLine() const { return m_infoLine; }

    LiveDevice *m_device = nullptr; // not owned
    bool m_copyMode = false;
    bool m_formLoaded = false; // the shown channel's block is on the form
    int m_channelCount = 0;

private:
    void onShownChannelChanged();
    void onChannelsChosen(int copyType, const QVector<int> &ticked);

    QComboBox *m_channelList = nullptr;      // the page's
    QLabel *m_infoLine = nullptr;            // the page's
    QSysCnfChannelSel *m_selector = nullptr; // child
};

template<class Record> class NvrChannelRecordPage : public NvrChannelPage
{
public:
    const std::vector<Record> &channelRecords() const { return m_records; }
    // The record of a channel index; null out of range.
    const Record *channelRecord(int index) const
    {
        return index >= 0 && size_t(index) < m_records.size() ? &m_records[size_t(index)] : nullptr;
    }

protected:
    using NvrChannelPage::NvrChannelPage;

    Record *recordAt(int index)
    {
        return index >= 0 && size_t(index) < m_records.size() ? &m_records[size_t(index)] : nullptr;
    }
    void resetRecords(int count) override
    {
        m_records.assign(size_t(qMax(0, count)), Record());
        for (size_t i = 0; i < m_records.size(); ++i)
            m_records[i].channelIndex = int(i);
    }
    void markRecords(int copyType, const QVector<int> &ticked) override
    {
        for (int i : ticked) {
            Record *r = recordAt(i);
            if (r && r->loaded)
                r->markForCopy(copyType);
        }
    }
    bool recordLoaded(int index) const override
    {
        const Record *r = channelRecord(index);
        return r && r->loaded;
    }
    // Calls fn(record) for each record that Apply writes beside the shown
    // channel's: read, of another channel, and usable.
    template<class Fn> void forEachCopy(Fn fn) const
    {
        for (const Record &r : m_records) {
            if (r.loaded && r.channelIndex != shownChannel() && channelUsable(r.channelIndex))
                fn(r);
        }
    }

    std::vector<Record> m_records;
};
