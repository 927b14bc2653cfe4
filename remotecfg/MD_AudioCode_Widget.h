// "Audio Encode" (page 305, cameras with audio_support): audio encoding on
// or off, encoder, sample rate and bit rate. The choices come from the
// camera's audio capability list (1031, AudioCap "name,x,x,rate kHz,bit rate
// kbit/s,..;" per encoder); the values from the media block (500). The page
// asks for both and fills itself once both replies of this request arrived,
// whatever their order. The sample rates offered are the chosen encoder's,
// the bit rates those of the encoder at the chosen rate, as the list pairs
// them. A camera value the list does not offer is shown as it is and goes
// back unchanged, as do the three values while encoding is off (their
// controls are disabled). Without a usable list the page shows the camera's
// values but refuses to save. Saving sends an Audio/Encode text (522) with
// the encoder name in UTF-8; the dialog reports the camera's answer. GUI
// thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <string>

class PushButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

struct AudioCapEntry
{
    QString name;       // at most 31 characters
    int sampleRate = 0; // units of 1000
    int bitRate = 0;    // units of 1000
};

class MD_AudioCode_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 32;

    explicit MD_AudioCode_Widget(QWidget *parent);
    ~MD_AudioCode_Widget() override;

    // Clears the cached audio list, then asks for 1031 and 500.
    void getRemoteConfigCmd(int loginHandle) override;
    // An accepted save: the cache holds what it sent (the camera's state).
    bool saveAnswered(int cmd, bool accepted) override;
    // The replies of the request arrived (parsed into the cache); true once
    // both are in and the page was filled.
    bool capabilityArrived();
    bool mediaArrived();
    // Fills the page from the cache.
    void onRefreshUI();

    // The entries of a list: none for a text of 10 characters or fewer;
    // entries of at least five fields with a name of 1..31 characters, at
    // most kMaxEntries; figures read from their leading digits (0 if none).
    static QVector<AudioCapEntry> parseAudioCapList(const QString &text);

public slots:
    void onClickedComboBoxChangeStartCode(int index);
    void onClickedComboBoxChangeCodeMethod(int index);
    void onClickedComboBoxChangeCollectRate(int index);
    void onClickedComboBoxChangeRate(int index);
    void onSaveBtnClicked();

private:
    void initUI();
    bool refreshWhenComplete();
    void applyEnable(const QString &enable);
    // The sample rates of the shown encoder, then the bit rates of the
    // encoder at the shown rate; a wanted text the list lacks is shown as
    // the camera's value.
    void fillSampleRates(const QString &wanted);
    void fillBitRates(const QString &wanted);
    // A combo's value to send: its item while the operator can change it and
    // it shows one, else the camera's.
    QString sentText(QComboBox *combo, const std::string &received) const;

    QGroupBox *m_grpAudioEncode = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QComboBox *m_cbxEnable = nullptr;
    QComboBox *m_cbxEncodeType = nullptr;
    QComboBox *m_cbxSampleRate = nullptr;
    QComboBox *m_cbxBitrate = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
    QByteArray m_sent[4]; // enable, sample rate, encoder, bit rate of the save waiting
    QVector<AudioCapEntry> m_capEntries;
    QString m_capListText;
    bool m_capReplied = false;
    bool m_mediaReplied = false;
};
