// "Media Info" (page 308): read-only, both streams' encode records of the
// media block (500) side by side: resolution, format ("H265+" when the
// stream's H.265+ flag is set), bit-rate control, I-frame interval, bit rate
// and frame rate. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <string>

class QGroupBox;
class QLabel;

class MD_MediaStatus_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_MediaStatus_Widget(QWidget *parent);
    ~MD_MediaStatus_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    void onRefreshUI();

    // The format shown for a stream: "H265+" for exactly "H265" with a flag
    // whose leading digits read non-zero, else the format as it stands.
    static QString shownFormat(const std::string &format, const std::string &plusFlag);

private:
    void initUI();

    QGroupBox *m_grpMediaInfo = nullptr;
    // [row][0 main, 1 sub]: resolution, format, bit-rate control, I-frame
    // interval, bit rate, frame rate.
    QLabel *m_values[6][2] = {};
    bool m_uiBuilt = false;
};
