// The button bar along the bottom edge of a video cell (close, snapshot,
// sound, talk, manual recording), shown while the mouse is over a bound cell.
// GUI thread only.
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

namespace Ui {
class VideoFormConsole;
}
class QPushButton;
class VideoForm;

class VideoFormConsole : public QWidget
{
    Q_OBJECT
public:
    // The owner cell is also the parent.
    explicit VideoFormConsole(VideoForm *owner);
    ~VideoFormConsole() override;

    // Right-aligned 20 x 20 buttons along the bar's bottom edge.
    void layoutButtons();

    QPushButton *closeButton() const;
    QPushButton *snapButton() const;
    QPushButton *voiceButton() const;
    QPushButton *talkButton() const;
    QPushButton *recordButton() const;

    // The buttons' pictures (normal, pressed, hover) for every cell's bar:
    // the grid holds this one sheet, so that its cells do not each parse
    // and keep five of their own.
    static QString buttonStyleSheet();

    // The band behind the buttons, translucent so that the picture shows
    // through while white icons stay readable over bright video.
    static QColor bandColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_m_btnClose_clicked();
    void on_m_btnRecord_clicked();
    void on_m_btnTalk_clicked();
    void on_m_btnVoice_clicked();
    void on_m_btnSnap_clicked();

private:
    // Ends the grid's active sound or talk first; true when it did.
    bool closeActiveSoundOrTalk();

    VideoForm *m_owner = nullptr; // not owned
    std::unique_ptr<Ui::VideoFormConsole> ui;
};
