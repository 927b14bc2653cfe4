// The strip along the top edge of a video cell (and of the playback windows'
// render widgets) that shows up to two icons for manual recording, sound and
// talk. GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class VideoRecordStatus;
}
class QLabel;

class VideoRecordStatus : public QWidget
{
    Q_OBJECT
public:
    enum Kind { KindClear = 0, KindRecording = 1, KindSound = 2, KindTalk = 3 };
    enum Icon { IconNone = 0, IconRecording, IconSound, IconTalk };

    // The render widget is also the parent.
    explicit VideoRecordStatus(QWidget *renderWidget);
    ~VideoRecordStatus() override;

    // kind 0 clears all flags; 1 recording, 2 sound, 3 talk.
    void setStatus(int kind, bool on);
    // Places the two icons along the right edge and shows as many as the
    // flags call for.
    void updateLayout();

    bool isRecording() const { return m_recording; }
    bool isSound() const { return m_sound; }
    bool isTalk() const { return m_talk; }
    // The icon each label holds (IconNone before one was set).
    Icon firstIcon() const { return m_firstIcon; }
    Icon secondIcon() const { return m_secondIcon; }
    QLabel *firstLabel() const;
    QLabel *secondLabel() const;

private:
    void setFirst(Icon icon);
    void setSecond(Icon icon);
    void setLabelIcon(QLabel *label, Icon icon);

    std::unique_ptr<Ui::VideoRecordStatus> ui;
    QWidget *m_renderWidget = nullptr; // not owned
    bool m_recording = false;
    bool m_sound = false;
    bool m_talk = false;
    Icon m_firstIcon = IconNone;
    Icon m_secondIcon = IconNone;
};
