// Item 5 "Stream Config" of the NVR settings: how one recorder channel
// encodes its main and sub stream (compression, resolution, bit-rate
// control, I-frame interval, bit rate, frame rate) and its lock value. The
// channel's capability list (2561) gives the items and bounds, its encode
// block (2560) the values; "Apply" writes the shown channel and the
// channels marked in the copy selector in one 2565 text. Replies are read
// with QtXml's DOM and fill the form only for the channel shown; the
// per-channel records remember whether their channel's block has been read,
// and only read records are ever copied. GUI thread only.
#pragma once

#include "nvrconfig/NvrChannelPage.h"

#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the page knows of one channel's encoding.
struct EncodeChannelRecord
{
    int channelIndex = 0; // 0-based; the record's key
    int lockPara = 0;
    QString mainResolution, mainEncodeFormat, mainBitRateControl;
    int mainInitquant = 0, mainBitRate = 0, mainFrameRate = 0;
    QString subResolution, subEncodeFormat, subBitRateControl;
    int subInitquant = 0, subBitRate = 0, subFrameRate = 0;
    int copyLock = 0;    // 1: marked by the selector's lock copy
    int copyStream = 0;  // 1: marked by the selector's stream copy
    bool loaded = false; // the channel's encode block has been read since the last reset

    // The selector's OK: marks the record for a stream or a lock copy.
    void markForCopy(int copyType);
};

// One entry of the recorder's capability list: a resolution and compression
// of one stream with its bit-rate and frame-rate ranges. Named apart from the
// camera pages' entry (remotecfg/VideoCapTable.h): both are linked into the
// client, and two classes of one name would share their inline members.
struct StreamCapEntry
{
    QString resolution;
    QString encodeFormat;
    int stream = 0; // 0 main, 1 sub
    int defaultBitRate = 0, bitRateMin = 0, bitRateMax = 0;
    int defaultFrameRate = 0, frameRateMin = 0, frameRateMax = 0;
    int reserved = 0;
    int isDefault = 0;
};

class QSysCnfStreamSetting : public NvrChannelRecordPage<EncodeChannelRecord>
{
    Q_OBJECT
public:
    static constexpr int kCapSlots = 64;
    // Most frame-rate items one entry may give (a damaged range cannot fill
    // the list without end).
    static constexpr int kMaxFrameRateItems = 256;

    QSysCnfStreamSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfStreamSetting() override;

    void layoutWidgets() override;
    int requestChannelBlock(int index) override { return requestEncodeConfig(index); }

    // 2561 for a channel index (255: all, written "ff"); -1 when nothing was sent.
    int requestChannelCapability(int index);
    // 2560 for a channel index (255: all, written "0xff"); -1 when nothing was sent.
    int requestEncodeConfig(int index);
    // Reply 2561 (read as Latin-1): 0 read, -1 not a channel list or none for
    // the shown channel (another channel's list is read, and leaves the form),
    // -2 empty.
    int parseChannelCapability(const char *text);
    // Reply 2560 (one Encode per channel): 0 read, -1 not readable or no
    // block of a channel of this recorder.
    int parseEncodeConfig(const char *text);
    void parseVideoCapList(const QString &list, int channelIndex);

    const std::optional<StreamCapEntry> &videoCap(int slot) const
    {
        return m_videoCaps[size_t(slot)];
    }
    int mainBitRateMin() const { return m_mainBitRateMin; }
    int mainBitRateMax() const { return m_mainBitRateMax; }
    int subBitRateMin() const { return m_subBitRateMin; }
    int subBitRateMax() const { return m_subBitRateMax; }

    // The form, for the dialog's layout and for tests.
    struct Form
    {
        QLabel *m_labelIPChannel, *m_labelMainStream, *m_labelSubStream, *m_labelCompression,
                *m_labelResolution, *m_labelBitrateControl, *m_labelInitquant,
                *m_labelMainIFrameInfo, *m_labelSubIFrameInfo, *m_labelBitRate,
                *m_labelMainBitRateInfo, *m_labelSubBitRateInfo, *m_labelFrameRate,
                *m_labelLockedConfig, *m_lblTextInfo, *m_SplitLine;
        QComboBox *m_cbxIPChannel, *m_cbxMainEncodeFormat, *m_cbxSubEncodeFormat,
                *m_cbxMainResolution, *m_cbxSubResolution, *m_cbxMainBitrateControl,
                *m_cbxSubBitrateControl, *m_cbxMainFrameRate, *m_cbxSubFrameRate,
                *m_cbxLockedConfig;
        QLineEdit *m_lineEditMainInitquant, *m_lineEditSubInitquant, *m_lineEditMainBitRate,
                *m_lineEditSubBitRate;
        QPushButton *m_btnChannelAllCopy, *m_btnDefault, *m_btnLockChannelAllCopy,
                *m_btnLockDefault, *m_btnSave;
    };
    const Form &form() const { return ui; }

protected:
    void clearForm() override { clearPage(); }
    void forgetDevice() override;
    void setFormEnabled(bool enabled) override { setControlsEnabled(enabled); }
    void channelChanged() override { forgetCapabilities(); }
    void requestShownChannel(int index) override { requestChannelCapability(index); }
    void updateSaving() override;

private slots:
    void CmbBoxMainEncodeFormatChanged();
    void CmbBoxSubEncodeFormatChanged();
    void CmbBoxMainResolutionChanged();
    void CmbBoxSubResolutionChanged();
    void onbtnChannelAllCopyClicked();
    void onbtnLockChannelCopyClicked();
    void onbtnDefaultClicked();
    void onbtnLockDefaultClicked();
    void onbtnSaveClicked();

private:
    struct StreamWidgets;
    StreamWidgets streamWidgets(int stream) const;
    void buildForm();
    void setControlsEnabled(bool enabled);
    void clearPage();
    // The capability list, best parameters and bit-rate bounds of the
    // channel shown before.
    void forgetCapabilities();
    // A stream's format or resolution changed: its range and frame rates.
    void encodingChanged(int stream);
    void setBitRateBounds(int stream, const StreamCapEntry &e);
    const StreamCapEntry *
    findCap(int stream, const QString &format, const QString &resolution) const;

    Form ui{};
    int m_item = 0;
    std::array<std::optional<StreamCapEntry>, kCapSlots> m_videoCaps;
    QString m_bestParameters;
    int m_mainBitRateMin = 0, m_mainBitRateMax = 0;
    int m_subBitRateMin = 0, m_subBitRateMax = 0;
};
