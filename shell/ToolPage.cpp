/*
 * One tab of the window's tool row: an icon above a caption, with a two-pixel white strip at the
 * right edge that stays hidden. The index picks the icon and caption from the local table or,
 * after a platform log-in, from the shorter platform table. A left click posts EVENT_SWITCH_PAGE
 * with that index to the owner, which switches pages after this handler returns. The owner sets
 * the tab's geometry and then calls layoutLabels; setSelected loads the icon and, for the selected
 * tab, the background.
 */
#include "shell/ToolPage.h"

#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "ui_ToolPage.h"
#include "widgets/TextFit.h"

#include <QCoreApplication>
#include <QMouseEvent>

ToolPage::ToolPage(int index, QWidget *owner)
    : QWidget(owner)
    , ui(std::make_unique<Ui::ToolPage>())
    , m_index(index)
    , m_owner(owner)
{
    ui->setupUi(this);
    ui->m_lblSpace->setText(QString());
    QPalette spacePalette = ui->m_lblSpace->palette();
    spacePalette.setColor(QPalette::All, QPalette::Window, QColor(255, 255, 255));
    ui->m_lblSpace->setPalette(spacePalette);
    ui->m_lblSpace->setAutoFillBackground(true);
    ui->m_lblText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ui->m_lblImage->setText(QString());
    ui->m_lblImage->setScaledContents(true);
    initByIndex();
    ui->m_lblSpace->hide();
}

ToolPage::~ToolPage() = default;

QLabel *ToolPage::captionLabel() const
{
    return ui->m_lblText;
}
QLabel *ToolPage::imageLabel() const
{
    return ui->m_lblImage;
}

void ToolPage::initByIndex()
{
    struct Tab
    {
        const char *image;
        const char *caption;
    };
    static const Tab localTabs[] = {
            {"tp_MainView.png", QT_TRANSLATE_NOOP("MainWindow", "Main View")},
            {"tp_DeviceManagement.png", QT_TRANSLATE_NOOP("MainWindow", "Device Manage")},
            {"tp_Playback.png", QT_TRANSLATE_NOOP("MainWindow", "Local Video Playback")},
            {"tp_RemotePlayback.png", QT_TRANSLATE_NOOP("MainWindow", "Device Video Playback")},
            {"tp_RecordSchedule.png", QT_TRANSLATE_NOOP("MainWindow", "Record Schedule")},
            {"tp_SystemConfiguration.png", QT_TRANSLATE_NOOP("MainWindow", "Sys.Setting")},
    };
    static const Tab platformTabs[] = {
            {"tp_MainView.png", QT_TRANSLATE_NOOP("MainWindow", "Main View")},
            {"tp_RemotePlayback.png", QT_TRANSLATE_NOOP("MainWindow", "Device Video Playback")},
            {"tp_SystemConfiguration.png", QT_TRANSLATE_NOOP("MainWindow", "Sys.Setting")},
    };
    // An index outside the chosen table falls back to the first local entry, Main View.
    Tab tab = localTabs[0];
    if (g_loginType == LoginType::Platform) {
        if (m_index >= 0 && m_index < 3)
            tab = platformTabs[m_index];
    } else if (m_index >= 0 && m_index < 6) {
        tab = localTabs[m_index];
    }
    m_imageName = QString::fromLatin1(tab.image);
    // Translated in the same MainWindow context the tables are marked with.
    ui->m_lblText->setText(QCoreApplication::translate("MainWindow", tab.caption));
}

void ToolPage::layoutLabels()
{
    const int w = width();
    const int h = height();
    ui->m_lblSpace->setGeometry(w - 2, 0, 2, h);
    ui->m_lblImage->setGeometry((w - 40) / 2, 12, 40, 40);
    // The caption box is 140 wide, so in a 120-pixel tab it starts at x = -10 and overhangs both
    // sides by 10, while the 40-pixel icon starts at x = 40.
    ui->m_lblText->setGeometry((w - 140) / 2, 60, 140, 20);
    // A long caption (English "Device Video Playback") takes a smaller font
    // instead of being cut at both ends.
    ui->m_lblText->setFont(font());
    // Starts from the page's font, just set above, so a caption shrunk in an earlier layout can
    // grow back in a wider tab.
    TextFit::fit(ui->m_lblText);
}

void ToolPage::setSelected(bool selected)
{
    const QString folder = g_appDir + QStringLiteral("/Skin/Default/MainWinodw/");
    ui->m_lblImage->setPixmap(QPixmap(folder + m_imageName));
    if (selected) {
        QPalette pal = palette();
        pal.setBrush(QPalette::All,
                     QPalette::Window,
                     QBrush(QPixmap(folder + QStringLiteral("mw_back.png"))));
        setPalette(pal);
    }
}

void ToolPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_owner)
        return;
    QCoreApplication::postEvent(m_owner, new KorvaneEvent(EVENT_SWITCH_PAGE, m_index));
}
