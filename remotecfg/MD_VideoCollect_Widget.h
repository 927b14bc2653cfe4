// "Video Capture" (page 300): the camera's image settings from its video
// block (501) beside a live preview of the main stream. Three forms, chosen
// when the first reply builds the page: the normal layout (IR-cut group,
// image rows, preview), the advanced layout (MEDIA_ADVANCE_CONFIG_SUPPORT:
// image rows and preview, IR-cut group, the advanced group) and, for
// cameras of IPC type 100, the video-format form in place of the image
// sliders. Save and every slider release send the whole Capture text of the
// camera's variant (524); Default sends the variant's default text; the day
// and night buttons force the camera's mode (1046). The dialog reports the
// camera's answer. Only what the operator can see and change is read from
// the controls: a hidden or disabled row, and a combo whose camera value
// matches none of its items, send back the value the camera gave. A combo
// without an item and without such a value is never sent as -1: the save
// names the field instead. GUI thread only.
//
// The page's files: MD_VideoCollect_Widget.cpp (set-up and preview),
// _Rows.cpp (the row kit: add, show, set and remember rows), _Build.cpp (the
// three forms), _Refresh.cpp (the reply into the rows), _Slots.cpp (the
// combo boxes' effects), _Texts.cpp (the set texts and defaults);
// MD_VideoCollect_Parts.h holds what they share.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <string>

class NDX_VideoView_RmCfg;
class PushButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTimeEdit;

class MD_VideoCollect_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    // What the camera is sent, from its IPC type and capabilities.
    enum class Variant { None, Basic, Ircut, Advanced, AdvancedNoIrcut, VideoFormat };

    explicit MD_VideoCollect_Widget(QWidget *parent, const DevCapability *unused = nullptr);
    ~MD_VideoCollect_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *dev) override;
    void startPreview() override;
    void stopPreview() override;
    // An accepted save: what it sent is what the camera holds.
    bool saveAnswered(int cmd, bool accepted) override;

    void setIpcType(int type) { m_ipctype = type; }
    int ipcType() const { return m_ipctype; }
    // The video block (501) is in the cache: the page (built on the first
    // call) shows it.
    void onRefreshUI();
    // Whether the last reply carried the advanced block: without it the
    // advanced group is disabled and left out of the saved text (the page
    // would otherwise send values the camera never gave).
    void setAdvancedBlockReceived(bool received) { m_advancedReceived = received; }

    Variant variant() const;
    // The text Save would send now, or empty (with a message naming the
    // field) when a control has no value to send, or nothing is sent.
    QByteArray buildCaptureText();
    // The default text of the current variant (the controls are set first).
    QByteArray applyDefaults();
    NDX_VideoView_RmCfg *view() const;
    bool advancedLayout() const { return m_advancedLayout; }
    // The IR-cut mode values of the mode combo's items.
    QVector<int> ircutModeValues() const { return m_ircutModeValues; }

public slots:
    void onClickedComboBoxWorkMode(int index);
    void onDefualtParBtnClicked();
    void onSaveBtnClicked();
    void onBtnDayModelClicked();
    void onBtnNightModelClicked();
    void onClickedComboBoxExposureMode(int index);
    void onClickedComboBoxExposureTime(int index);
    void onClickedComboBoxAWBmode(int index);
    void onClickedComboBoxDRmode(int index);
    void onClickedComboBoxDenoiseMode(int index);
    void onClickedComboBoxColorStyleMode(int index);
    void onClickedComboBoxLDCenable(int index);
    void onClickedComboBoxTVSystem(int index);
    void onClickedComboBoxDefogMode(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Row
    {
        QLabel *label = nullptr;
        QWidget *control = nullptr;
        QLineEdit *value = nullptr; // slider rows: the value shown
        // What the camera holds as far as the page knows (its reply, then
        // each accepted save): sent while the row is hidden or disabled.
        bool hasReceived = false;
        int received = 0;     // combos and sliders
        QString receivedText; // time rows, as the camera wrote them
        // What the save waiting for its answer sent for the row.
        bool hasPending = false;
        int pending = 0;
        QString pendingText;
    };

    void initUI();
    void showAdvanceConfigUI();
    void initPlatformFormUI();
    void showPlatformForm(bool platformForm);
    void showIrcutModeControls(int mode);
    void refreshAdvanced();
    void fillShutterList(bool sixty);

    // Row builders: the row is placed in the grid at the next line.
    Row &addSlider(QGridLayout *grid,
                   QWidget *parent,
                   const char *name,
                   const QString &caption,
                   int maximum,
                   int initial,
                   bool fixedWidth);
    Row &addCombo(QGridLayout *grid,
                  QWidget *parent,
                  const char *name,
                  const QString &caption,
                  const QStringList &items,
                  bool fixedWidth = true);
    Row &addTime(QGridLayout *grid,
                 QWidget *parent,
                 const char *name,
                 const QString &caption,
                 const QTime &initial,
                 bool wide = false);
    void setRowVisible(const char *name, bool visible);
    bool hasRow(const char *name) const { return m_rows.contains(QLatin1String(name)); }
    QSlider *slider(const char *name) const;
    QComboBox *combo(const char *name) const;
    QTimeEdit *timeEdit(const char *name) const;
    // A slider row set to a stored value: the slider clamps it and the
    // value field shows what the slider holds (what a save would send while
    // the row is shown).
    void setSliderRow(const char *name, int value);
    // A combo row set to a stored index; an index without an item selects
    // none and shows the value.
    void setComboIndex(const char *name, int index);
    // The value a row's camera holds (while Default builds its text: will
    // hold once the camera accepts it), without touching its control.
    void rememberValue(const char *name, int value);
    void clearPending();
    // A time row set from a stored "hh:mm:ss" text; kept as it was when the
    // text is not a time.
    void setTimeRow(const char *name, const std::string &text);
    void setTimeValue(const char *name, const QTime &time);
    // Which of the four grids (ircut, capture, platform, advance) that is.
    int gridIndex(const QGridLayout *grid) const;

    // Writers of the text parts; false when a combo has no value to send
    // (message shown).
    bool writeCapture(class SetTextWriter &w, bool ircut);
    bool writeAdvanced(class SetTextWriter &w);
    // The values a row sends: the control's while the operator can change
    // it (and, for a combo, it shows an item), else the camera's.
    bool usesReceived(const char *name) const;
    bool comboIndex(const char *name, const QString &field, int &out);
    int sliderValue(const char *name);
    QString timeText(const char *name);
    QByteArray send(const QByteArray &text);

    std::unique_ptr<DevCapability> m_devCapability;
    int m_ipctype = 101;
    bool m_uiBuilt = false;
    bool m_advancedLayout = false;
    bool m_hasLumaList = false;
    bool m_advancedReceived = true;
    bool m_writingDefaults = false; // Default's text is built from the controls as set
    bool m_settingDefaults = false; // Default sets the controls: what they get is pending
    int m_sliderWidth = 160;
    QVector<int> m_ircutModeValues;
    int m_timerId = 0;
    QMap<QString, Row> m_rows;
    int m_gridRow[4] = {0, 0, 0, 0}; // next line of layout_ircut, capture, platform, advance
    QGridLayout *m_layoutIrcut = nullptr;
    QGridLayout *m_layoutCapture = nullptr;
    QGridLayout *m_layoutPlatform = nullptr;
    QGridLayout *m_layoutAdvance = nullptr;
    QGroupBox *m_groupIrcut = nullptr;   // groupbox_ircut or groupbox_ircutAdvance
    QGroupBox *m_groupCapture = nullptr; // groupbox_capture or groupbox_captureAdvance
    QGroupBox *m_groupAdvance = nullptr;
    PushButton *m_btnDay = nullptr;
    PushButton *m_btnNight = nullptr;
    PushButton *m_btnDefault = nullptr;
    PushButton *m_btnSave = nullptr;
    QLabel *m_platformBlank = nullptr;
    NDX_VideoView_RmCfg *m_videoViewNormal = nullptr;
    NDX_VideoView_RmCfg *m_videoViewAdvance = nullptr;
};
