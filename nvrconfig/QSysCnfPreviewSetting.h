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

#include "nvrconfig/NvrChannelPage.h"

#include <QByteArray>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

    // The selector's OK: marks the record for a title or a display copy.
    void markForCopy(int copyType);
};

class QSysCnfPreviewSetting : public NvrChannelRecordPage<OsdChannelRecord>
{
    Q_OBJECT
public:
    // The longest title in hexadecimal digits (254 GBK bytes).
    static constexpr int kMaxTitleHexDigits = 508;

    QSysCnfPreviewSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfPreviewSetting() override;

    void layoutWidgets() override;
    int requestChannelBlock(int index) override { return requestChannelOsd(index); }

    // Reply 2550 (one Overlay per channel): 0 read, -1 not readable or no
    // block of a channel of this recorder.
    int parseOsdConfig(const char *xml);
    // 2550 for a channel index (255: all, "0xff"); -1 when nothing was sent.
    int requestChannelOsd(int channelIndex);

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

protected:
    void clearForm() override { clearControls(); }
    void forgetDevice() override { m_defaultTitle.clear(); }
    void setFormEnabled(bool enabled) override;
    void requestShownChannel(int index) override { requestChannelOsd(index); }
    void updateSaving() override;

private slots:
    void onbtnDefaultClicked();
    void onbtnChannelNameCopyClicked();
    void onbtnChannelAllCopyClicked();
    void onbtnSaveClicked();
    void CmbBoxOsdDisplayChanged();

private:
    void buildForm();
    void clearControls();
    // mode 2: the page controls too, else the dependent controls only.
    void setControlsEnabled(int mode, bool enabled);

    Form ui{};
    int m_item = 0;
    QString m_defaultTitle;
};
