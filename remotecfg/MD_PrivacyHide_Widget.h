// "Privacy Mask" (page 307, cameras with video_mask): up to four rectangles
// the camera covers in its picture, drawn over a live preview of the main
// stream. The masks come from the media block (500) in picture pixels; the
// preview's renderer scales them to the view and back. Save sends the drawn
// rectangles as the masks of both streams (529), with the camera's masks too
// small for the preview to draw kept as they came; Clear, after a question,
// sends none. Both only while the preview shows a picture and is not full
// screen, so a save never sends masks the operator could not see. The dialog
// reports the camera's answer; an accepted one reads the block back.
// GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QByteArray>
#include <QVector>

#include <array>
#include <memory>

class NDX_VideoView_RmCfg;
class PushButton;
class QGroupBox;
class QLabel;

class MD_PrivacyHide_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    static constexpr int kValueCount = 16; // four areas of x, y, width, height

    explicit MD_PrivacyHide_Widget(QWidget *parent);
    ~MD_PrivacyHide_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *dev) override;
    void startPreview() override;
    void stopPreview() override;

    // The media block is in the cache: the stored masks are taken from it
    // (and drawn once the posted EVENT_MASK_AREAS_LOADED arrives).
    void onRefreshUI();
    // The camera accepted a save or clear: its masks are read back.
    void reloadAfterSave();

    NDX_VideoView_RmCfg *view() const { return m_videoView; }
    // Whether a save can send what the operator sees: a picture on the
    // preview, not full screen.
    bool canSave() const;

    // The areas of 16 stored values (x, y, w, h each) as the renderer's text
    // "x,y,w,h;..." and their count: every area with a width and height
    // above 0, each on its own (a position of 0 is a position).
    static QByteArray storedAreasText(const std::array<int, kValueCount> &values, int *count);
    // The values of a renderer text "x,y,w,h;..." (at most four groups;
    // missing values 0).
    static std::array<int, kValueCount> splitAreaText(const QByteArray &text);
    // The 529 text: the 16 values for the main and the sub stream.
    static QByteArray maskText(const std::array<int, kValueCount> &values);
    // What a save sends: the drawn areas (renderer text), then every stored
    // area the preview leaves out (a side of at most RegionEditor::kMinSide
    // picture pixels) as it came, so a save never drops a mask the operator
    // could not see. False when together they are more than four.
    static bool savedValues(const QByteArray &drawn,
                            const std::array<int, kValueCount> &stored,
                            std::array<int, kValueCount> &out);

public slots:
    void onClearBtnClicked();
    void onSaveBtnClicked();

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void initUI();
    void showDrawHint(bool on);
    void drawStoredAreas();

    std::array<int, kValueCount> m_areaValues{};
    QGroupBox *m_grpButtons = nullptr;
    PushButton *m_btnClear = nullptr;
    PushButton *m_btnSave = nullptr;
    QLabel *m_lblHint = nullptr;
    QGroupBox *m_grpVideo = nullptr;
    NDX_VideoView_RmCfg *m_videoView = nullptr;
    std::unique_ptr<DevCapability> m_devCapability;
    bool m_uiBuilt = false;
    int m_timerId = 0;
};
