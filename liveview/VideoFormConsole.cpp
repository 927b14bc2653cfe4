/*
 * Paints the hover button bar of a live-view cell and turns its five button clicks into calls on
 * the owning VideoForm. The buttons' pictures come from a style sheet built out of a table of
 * object names and image files. The bar paints itself as a half-transparent black band. The talk
 * and sound clicks first close whatever sound or talk the grid has open, and open their own only
 * when nothing was open.
 */
#include "liveview/VideoFormConsole.h"

#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "ui_VideoFormConsole.h"
#include "widgets/PushButtonStyle.h"

#include <QPainter>

#include <utility>

namespace {

struct ButtonSkin
{
    // Must match the button's object name in the form, because the sheet's selector is built from
    // it.
    const char *name; // the button's object name in the form
    const char *image;
    const char *hover;
};

// normal (also pressed) and hover pictures of the bar's buttons
const ButtonSkin kButtonSkins[] = {
        {"m_btnRecord", "vc_record.png", "vc_recordA.png"},
        {"m_btnTalk", "vc_talk.png", "vc_talkA.png"},
        {"m_btnVoice", "vc_voice.png", "vc_voiceA.png"},
        {"m_btnSnap", "vc_snap.png", "vc_snapA.png"},
        {"m_btnClose", "vc_close.png", "vc_closeA.png"},
};

} // namespace

QString VideoFormConsole::buttonStyleSheet()
{
    QString sheet;
    // Each button gets one rule set; its normal picture is also used for the pressed state.
    for (const ButtonSkin &skin : kButtonSkins)
        sheet += pushButtonStyleRules(QStringLiteral("VideoFormConsole QPushButton#")
                                              + QLatin1String(skin.name),
                                      SkinMainWindow,
                                      QLatin1String(skin.image),
                                      QLatin1String(skin.image),
                                      QLatin1String(skin.hover));
    return sheet;
}

VideoFormConsole::VideoFormConsole(VideoForm *owner)
    : QWidget(owner)
    , m_owner(owner)
    , ui(new Ui::VideoFormConsole)
{
    ui->setupUi(this);
    const std::pair<QPushButton *, QString> tips[] = {
            {ui->m_btnRecord, tr("Record")},
            {ui->m_btnTalk, tr("Intercom")},
            {ui->m_btnVoice, tr("sound")},
            {ui->m_btnSnap, tr("Capture")},
            {ui->m_btnClose, tr("Close")},
    };
    // Their pictures come from the grid's sheet (buttonStyleSheet).
    for (const auto &[button, tip] : tips) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(tip);
    }
}

VideoFormConsole::~VideoFormConsole() = default;

QColor VideoFormConsole::bandColor()
{
    // Black with alpha 128 of 255, so the video shows through at about half strength.
    return QColor(0, 0, 0, 128);
}

void VideoFormConsole::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The fill comes after the base paint, so the band covers the whole bar.
    painter.fillRect(rect(), bandColor());
}

QPushButton *VideoFormConsole::closeButton() const
{
    return ui->m_btnClose;
}
QPushButton *VideoFormConsole::snapButton() const
{
    return ui->m_btnSnap;
}
QPushButton *VideoFormConsole::voiceButton() const
{
    return ui->m_btnVoice;
}
QPushButton *VideoFormConsole::talkButton() const
{
    return ui->m_btnTalk;
}
QPushButton *VideoFormConsole::recordButton() const
{
    return ui->m_btnRecord;
}

void VideoFormConsole::layoutButtons()
{
    const int w = width();
    const int y = height() - 20;
    // Buttons 20 wide on a 21-pixel step from the right edge: a 400-wide bar puts them at x 380,
    // 359, 338, 317 and 296.
    ui->m_btnClose->setGeometry(w - 20, y, 20, 20);
    ui->m_btnSnap->setGeometry(w - 41, y, 20, 20);
    ui->m_btnVoice->setGeometry(w - 62, y, 20, 20);
    ui->m_btnTalk->setGeometry(w - 83, y, 20, 20);
    ui->m_btnRecord->setGeometry(w - 104, y, 20, 20);
}

bool VideoFormConsole::closeActiveSoundOrTalk()
{
    MainviewVideoWidget *grid = m_owner->grid();
    if (!grid)
        return false;
    // Sound is checked before talk, and only one of them is closed per call.
    if (grid->isSoundOn()) {
        grid->closeActiveSound();
        return true;
    }
    if (grid->isTalkOpen()) {
        grid->closeActiveTalk();
        return true;
    }
    return false;
}

void VideoFormConsole::on_m_btnClose_clicked()
{
    m_owner->stopPlay();
}

void VideoFormConsole::on_m_btnRecord_clicked()
{
    m_owner->toggleManualRecord();
}

void VideoFormConsole::on_m_btnTalk_clicked()
{
    // With sound open in any cell, this click only closes that sound; a second click opens talk.
    if (!closeActiveSoundOrTalk())
        m_owner->talkOpen();
}

void VideoFormConsole::on_m_btnVoice_clicked()
{
    if (!closeActiveSoundOrTalk())
        m_owner->soundOpen();
}

void VideoFormConsole::on_m_btnSnap_clicked()
{
    m_owner->snapshot();
}
