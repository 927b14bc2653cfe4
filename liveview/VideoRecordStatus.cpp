/*
 * Shows up to two status icons at the bottom-right of a render widget for manual recording, sound
 * and talk. setStatus updates one of three flags and picks the icons for the first (rightmost) and
 * second label. updateLayout then places both labels and shows as many as the flags need: one for
 * recording, one for sound or talk. Icons come from the application's skin folder, and IconNone
 * gives an empty path.
 */
#include "liveview/VideoRecordStatus.h"

#include "common/Globals.h"
#include "ui_VideoRecordStatus.h"

#include <QBitmap>
#include <QPixmap>

namespace {

QString iconPath(VideoRecordStatus::Icon icon)
{
    const QString folder = g_appDir + QStringLiteral("/Skin/Default/MainWinodw/");
    switch (icon) {
    case VideoRecordStatus::IconRecording:
        return folder + QStringLiteral("vc_recordA.png");
    case VideoRecordStatus::IconSound:
        return folder + QStringLiteral("vc_voiceA.png");
    case VideoRecordStatus::IconTalk:
        return folder + QStringLiteral("vc_talkA.png");
    case VideoRecordStatus::IconNone:
        break;
    }
    return QString();
}

} // namespace

VideoRecordStatus::VideoRecordStatus(QWidget *renderWidget)
    : QWidget(renderWidget)
    , ui(new Ui::VideoRecordStatus)
    , m_renderWidget(renderWidget)
{
    ui->setupUi(this);
}

VideoRecordStatus::~VideoRecordStatus() = default;

QLabel *VideoRecordStatus::firstLabel() const
{
    return ui->m_lbStatus_1;
}

QLabel *VideoRecordStatus::secondLabel() const
{
    return ui->m_lbStatus_2;
}

// Only a loaded picture sets a mask, which shapes the label to the icon's opaque pixels.
void VideoRecordStatus::setLabelIcon(QLabel *label, Icon icon)
{
    const QPixmap pixmap(iconPath(icon));
    label->setPixmap(pixmap);
    if (!pixmap.isNull())
        label->setMask(pixmap.mask());
}

void VideoRecordStatus::setFirst(Icon icon)
{
    m_firstIcon = icon;
    setLabelIcon(ui->m_lbStatus_1, icon);
}

void VideoRecordStatus::setSecond(Icon icon)
{
    m_secondIcon = icon;
    setLabelIcon(ui->m_lbStatus_2, icon);
}

// KindClear resets the flags without touching the labels, and updateLayout then hides both.
// Example: with recording on and then sound on, the first label shows sound, the second shows
// recording, and both are visible.
void VideoRecordStatus::setStatus(int kind, bool on)
{
    switch (kind) {
    case KindClear:
        m_recording = m_sound = m_talk = false;
        break;
    case KindRecording:
        m_recording = on;
        if (on) {
            setFirst(IconRecording);
            if (m_sound)
                setSecond(IconSound);
            else if (m_talk)
                setSecond(IconTalk);
        } else if (m_sound) {
            setFirst(IconSound);
        } else if (m_talk) {
            setFirst(IconTalk);
        }
        break;
    case KindSound:
        m_sound = on;
        if (on) {
            // With recording and talk both on, a new sound changes no icon: there are only two
            // labels, and they keep recording and talk.
            if (!(m_recording && m_talk)) {
                setFirst(IconSound);
                if (m_recording)
                    setSecond(IconRecording);
                else if (m_talk)
                    setSecond(IconTalk);
            }
        } else if (m_recording != m_talk) {
            // Exactly one other flag stays on, so it moves into the first label, and updateLayout
            // hides the second.
            setFirst(m_recording ? IconRecording : IconTalk);
        } else if (m_recording && m_talk) {
            // Both others stay on: show exactly those two, so the sound icon
            // does not linger.
            setFirst(IconRecording);
            setSecond(IconTalk);
        }
        break;
    case KindTalk:
        m_talk = on;
        if (on) {
            if (!(m_recording && m_sound)) {
                setFirst(IconTalk);
                if (m_recording)
                    setSecond(IconRecording);
                else if (m_sound)
                    setSecond(IconSound);
            }
        } else if (m_recording != m_sound) {
            setFirst(m_recording ? IconRecording : IconSound);
        } else if (m_recording && m_sound) {
            setFirst(IconRecording);
            setSecond(IconSound);
        }
        break;
    default:
        break;
    }
    updateLayout();
}

// Labels are 22 x 22 and sit along the bottom edge, the first at the right corner and the second
// to its left. For a 100 x 30 widget they land at x 78 and 56, y 8.
void VideoRecordStatus::updateLayout()
{
    const int w = width();
    const int h = height();
    ui->m_lbStatus_1->setGeometry(w - 22, h - 22, 22, 22);
    ui->m_lbStatus_2->setGeometry(w - 44, h - 22, 22, 22);
    const int shown = (m_recording ? 1 : 0) + ((m_sound || m_talk) ? 1 : 0);
    ui->m_lbStatus_1->setVisible(shown >= 1);
    ui->m_lbStatus_2->setVisible(shown >= 2);
}
