// "Time and Title" (page 301): the camera's on-screen display from the
// Overlay of the media block (500): overlay on or off, extra stream
// information, the corner and format of the date and time, the day of the
// week, and the corner and text of the title. Saving sends an Overlay text
// (525); the dialog reports the camera's answer. The title travels as the
// hexadecimal text of its GBK bytes. GUI thread only.
#pragma once

#include "devconfig/MediaSetTexts.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <QByteArray>

class PushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class MD_TimeTitle_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_TimeTitle_Widget(QWidget *parent);
    ~MD_TimeTitle_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // An accepted save: what it sent is what the camera holds.
    bool saveAnswered(int cmd, bool accepted) override;
    // Fills the controls from the cache's overlay fields (after a parsed 500).
    void onRefreshUI();

    // The title of a hexadecimal text of GBK bytes (two digits a byte, either
    // case, up to the first zero byte; a trailing odd digit is ignored).
    // valid (when given) is false for a text with a character that is no
    // hexadecimal digit; the title is then empty.
    static QString titleFromHex(const char *hex, bool *valid = nullptr);
    // The title's GBK bytes as lowercase hexadecimal digits ("abc" -> "616263").
    static QByteArray titleToHex(const QString &title);
    // The corner item of a stored position (0..3), or -1 when either value is
    // not 0 or 1; the position of an item ("" for the item "Disable").
    static int cornerIndex(int posX, int posY);
    static QByteArray cornerPosX(int index);
    static QByteArray cornerPosY(int index);
    // Whether the time and the title stand at different edges (or one is off).
    static bool cornersApart(int timeIndex, int titleIndex);

public slots:
    void onClickedComboBoxChangeOSD(int index);
    void onClickedComboBoxChangeAddOtherInfo(int index);
    void onClickedComboBoxChangeTimePosition(int index);
    void onClickedComboBoxChangeTimeFormat(int index);
    void onClickedComboBoxChangeTitlePosition(int index);
    void onDefaultParameterBtnClicked();
    void onSaveBtnClicked();

private:
    void initUI();
    void setOverlayControlsEnabled(bool enabled);

    QGroupBox *m_grpTimeTitle = nullptr;
    QComboBox *m_cbxOsd = nullptr;
    QComboBox *m_cbxOverlapInfo = nullptr;
    QComboBox *m_cbxTimePos = nullptr;
    QComboBox *m_cbxTimeFormat = nullptr;
    QCheckBox *m_chkShowWeek = nullptr;
    QComboBox *m_cbxTitlePos = nullptr;
    QLineEdit *m_editTitle = nullptr;
    PushButton *m_btnSave = nullptr;
    PushButton *m_btnDefault = nullptr;
    bool m_uiBuilt = false;
    // A stored title that is no hexadecimal text: the edit shows it empty and
    // a save that leaves the edit untouched sends these bytes back.
    QByteArray m_unreadTitleHex;
    // What the camera holds, as far as the page knows (its reply, then each
    // accepted save): sent for what the operator cannot change.
    OverlayValues m_camera;
    OverlayValues m_sent; // the save waiting for its answer
};
