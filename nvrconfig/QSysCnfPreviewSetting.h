// Item 6 "Preview Config" of the NVR settings: one recorder channel's
// on-screen display (shown or not, overlaid stream information, where time
// and title stand, the time format, the channel title). Asked for with 2550
// (a REQUEST_PARAM through the set call), written with 2555 for the shown
// channel and the channels marked in the copy selector. The title travels
// as the hexadecimal digits of its GBK bytes; the time format as its
// untranslated pattern. Replies (read with QtXml's DOM) fill the form only
// for the shown channel; only records whose block has been read are copied.
// GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QWidget>

class CNVRConfig;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSysCnfChannelSel;
struct LiveDevice;

// What the page knows of one channel's display.
struct OsdChannelRecord
{
    int channelIndex = 0; // 0-based; the record's key
    int enable = 0;
    int transparency = 0;
    int timePosX = 0, timePosY = 0;
    QByteArray timeFormat; // as received
    int titlePosX = 0, titlePosY = 0;
    QByteArray osdTitle;     // hexadecimal digits, as received
    int copyChannelName = 0; // 1: write this channel with the page's title
    int copyPreview = 0;     // 1: write this channel with the page's display settings
    bool loaded = false;     // the channel's block has been read since the last reset
};

class QSysCnfPreviewSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    // The longest title in hexadecimal digits (254 GBK bytes).
    static constexpr int kMaxTitleHexDigits = 508;

    QSysCnfPreviewSetting(int item, CNVRConfig *owner);
    ~QSysCnfPreviewSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;

    // Opens the page on channel number `channel` (from 1) of a recorder.
    void setDeviceInfo(LiveDevice *device, int channel);
    // Reply 2550 (one Overlay per channel): 0 read, -1 not readable or no
    // block of a channel of this recorder.
    int parseOsdConfig(const char *xml);
    // 2550 for a channel index (255: all, "0xff"); -1 when nothing was sent.
    int requestChannelOsd(int channelIndex);
    // A copy of the record map; the pointers are the page's own records.
    void channelRecords(QMap<int, OsdChannelRecord *> &out) const { out = m_channelRecords; }

    int channelCount() const { return m_channelCount; }
    int shownChannel() const;
    bool copyMode() const { return m_copyMode; }
    bool formLoaded() const { return m_formLoaded; }
    QSysCnfChannelSel *channelSelector() const { return m_pChannelSel; }

    // The position code: list index <-> (PosX, PosY); -1 for a pair without item.
    static int positionIndex(int posX, int posY);
    // The eight time formats as the recorder names them.
    static const QStringList &timeFormats();

    struct Form
    {
        QLabel *m_labelIPChannel, *m_labelOsdDisplay, *m_labelOverlyingInfo, *m_labelTitlePosition,
                *m_labelChannelName, *m_labelTimePosition, *m_labelTimeFormat, *m_lblTextInfo,
                *m_SplitLine;
        QComboBox *m_cbxIPChannel, *m_cbxOsdDisplay, *m_cbxOverlyingInfo, *m_cbxTitlePosition,
                *m_cbxTimePosition, *m_cbxTimeFormat;
        QLineEdit *m_lineEditChannelName;
        QPushButton *m_btnChannelNameCopy, *m_btnChannelAllCopy, *m_btnDefault, *m_btnSave;
    };
    const Form &form() const { return ui; }

private slots:
    void onbtnDefaultClicked();
    void onbtnChannelNameCopyClicked();
    void onbtnChannelAllCopyClicked();
    void onbtnSaveClicked();
    void CmbBoxIPChannelChanged();
    void CmbBoxOsdDisplayChanged();

private:
    void buildForm();
    void clearControls();
    void resetChannelRecords();
    void deleteChannelRecords();
    // mode 2: the page controls too, else the dependent controls only.
    void setControlsEnabled(int mode, bool enabled);
    void updateSaving();
    void openSelector(int copyType, const QString &title);
    bool channelUsable(int index) const;

    bool m_copyMode = false;
    Form ui{};
    int m_item = 0;
    LiveDevice *m_pDevice = nullptr;                // not owned
    QSysCnfChannelSel *m_pChannelSel = nullptr;     // child
    QMap<int, OsdChannelRecord *> m_channelRecords; // owned
    QString m_defaultTitle;
    int m_channelCount = 0;
    bool m_formLoaded = false; // the shown channel's block is on the form
};
