/*
 * Builds the console bar under the grid, with the full-screen, stop and twelve layout buttons. Two
 * buttons stay hidden, and the 64-cell button is hidden under platform log-in. Layout and
 * full-screen clicks do not touch the grid directly: they post an event to the page, which applies
 * it in its customEvent. The stop button acts at once through the page's grid and device list.
 * showActiveLayout, connected to the grid's count signal, keeps exactly one layout button checked
 * when the count is one of the twelve layouts.
 */
#include "liveview/MainViewConsoleForm.h"

#include "common/Globals.h"
#include "device/EventPayloads.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "ui_MainViewConsoleForm.h"
#include "widgets/PushButtonStyle.h"

#include <QCoreApplication>

MainViewConsoleForm::MainViewConsoleForm(MainView *page)
    : QWidget(page)
    , ui(new Ui::MainViewConsoleForm)
    , m_page(page)
{
    ui->setupUi(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);

    // Pairs each button with its image base name; for example, mvc_16 gives mvc_16.png and
    // mvc_16A.png.
    struct Skin
    {
        QPushButton *button;
        const char *base;
    };
    const Skin skins[] = {
            {ui->m_btnFull, "mvc_full"},
            {ui->m_btnPatrol, "mvc_patrol"},
            {ui->m_btnRecord, "mvc_record"},
            {ui->m_btnStop, "mvc_stop"},
            {ui->m_btn1, "mvc_1"},
            {ui->m_btn4, "mvc_4"},
            {ui->m_btn6, "mvc_6"},
            {ui->m_btn8, "mvc_8"},
            {ui->m_btn9, "mvc_9"},
            {ui->m_btn10, "mvc_10"},
            {ui->m_btn13, "mvc_13"},
            {ui->m_btn16, "mvc_16"},
            {ui->m_btn25, "mvc_25"},
            {ui->m_btn36, "mvc_36"},
            {ui->m_btn49, "mvc_49"},
            {ui->m_btn64, "mvc_64"},
    };
    for (const Skin &skin : skins) {
        const QString normal = QLatin1String(skin.base) + QStringLiteral(".png");
        const QString active = QLatin1String(skin.base) + QStringLiteral("A.png");
        // The normal image goes first, and the A image fills both of the other image arguments.
        setPushButtonStyle(skin.button, SkinMainWindow, normal, active, active);
    }
    // The layout buttons show the active layout in their pressed image and
    // say what they do.
    for (int count : {1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49, 64}) {
        QPushButton *button = layoutButton(count);
        const QString active = QStringLiteral("mvc_%1A.png").arg(count);
        QString sheet = button->styleSheet();
        // Swaps the generated sheet's selector to the checked state and appends it, so the A image
        // shows only while the button is checked.
        sheet += pushButtonStyleSheet(SkinMainWindow, active, active, active)
                         .replace(QStringLiteral("QPushButton {"),
                                  QStringLiteral("QPushButton:checked {"));
        button->setStyleSheet(sheet);
        // Checkable so that showActiveLayout can hold the active layout's button down.
        button->setCheckable(true);
        button->setToolTip(count == 1 ? tr("One cell") : tr("%1 cells").arg(count));
    }
    ui->m_btnFull->setToolTip(tr("Full screen"));
    ui->m_btnStop->setToolTip(tr("Stop All"));
    ui->m_btnPatrol->hide();
    ui->m_btnRecord->hide();
    // Under platform log-in the 64-cell layout is not offered.
    if (g_loginType == LoginType::Platform)
        ui->m_btn64->hide();
}

MainViewConsoleForm::~MainViewConsoleForm() = default;

// Maps a cell count to its button and returns null for any count that is not one of the twelve
// layouts.
QPushButton *MainViewConsoleForm::layoutButton(int count) const
{
    switch (count) {
    case 1:
        return ui->m_btn1;
    case 4:
        return ui->m_btn4;
    case 6:
        return ui->m_btn6;
    case 8:
        return ui->m_btn8;
    case 9:
        return ui->m_btn9;
    case 10:
        return ui->m_btn10;
    case 13:
        return ui->m_btn13;
    case 16:
        return ui->m_btn16;
    case 25:
        return ui->m_btn25;
    case 36:
        return ui->m_btn36;
    case 49:
        return ui->m_btn49;
    case 64:
        return ui->m_btn64;
    default:
        return nullptr;
    }
}

QPushButton *MainViewConsoleForm::fullButton() const
{
    return ui->m_btnFull;
}
QPushButton *MainViewConsoleForm::stopButton() const
{
    return ui->m_btnStop;
}
QPushButton *MainViewConsoleForm::patrolButton() const
{
    return ui->m_btnPatrol;
}
QPushButton *MainViewConsoleForm::recordButton() const
{
    return ui->m_btnRecord;
}

// Checks the button matching count and unchecks the rest. A count that is not a layout leaves all
// of them unchecked. The list matches layoutButton's cases, so every look-up finds a button.
void MainViewConsoleForm::showActiveLayout(int count)
{
    for (int n : {1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49, 64})
        layoutButton(n)->setChecked(n == count);
}

// The four left buttons are placed 36 pixels apart, starting at x 15.
void MainViewConsoleForm::layoutButtons()
{
    const int w = width();
    constexpr int y = 3;
    constexpr int side = 32;
    ui->m_btnFull->setGeometry(15, y, side, side);
    ui->m_btnStop->setGeometry(51, y, side, side);
    ui->m_btnPatrol->setGeometry(87, y, side, side);
    ui->m_btnRecord->setGeometry(123, y, side, side);
    // Right-aligned, the largest count at the right: 64 at w - 47, then
    // every 36 pixels to the left.
    const int counts[] = {64, 49, 36, 25, 16, 13, 10, 9, 8, 6, 4, 1};
    // Example with w 800: the 64 button is at 753, the 49 button at 717, and the 1 button at 753 −
    // 11 × 36 = 357.
    int x = w - 47;
    for (int count : counts) {
        layoutButton(count)->setGeometry(x, y, side, side);
        x -= 36;
    }
}

// Posting defers the change to the page's event loop, so the grid is re-laid out after this click
// handler returns.
void MainViewConsoleForm::postLayout(int count)
{
    if (m_page)
        QCoreApplication::postEvent(m_page, new KorvaneEvent(EVENT_SCREEN_LAYOUT, count));
}

void MainViewConsoleForm::on_m_btn1_clicked()
{
    postLayout(1);
}
void MainViewConsoleForm::on_m_btn4_clicked()
{
    postLayout(4);
}
void MainViewConsoleForm::on_m_btn6_clicked()
{
    postLayout(6);
}
void MainViewConsoleForm::on_m_btn8_clicked()
{
    postLayout(8);
}
void MainViewConsoleForm::on_m_btn9_clicked()
{
    postLayout(9);
}
void MainViewConsoleForm::on_m_btn10_clicked()
{
    postLayout(10);
}
void MainViewConsoleForm::on_m_btn13_clicked()
{
    postLayout(13);
}
void MainViewConsoleForm::on_m_btn16_clicked()
{
    postLayout(16);
}
void MainViewConsoleForm::on_m_btn25_clicked()
{
    postLayout(25);
}
void MainViewConsoleForm::on_m_btn36_clicked()
{
    postLayout(36);
}
void MainViewConsoleForm::on_m_btn49_clicked()
{
    postLayout(49);
}
void MainViewConsoleForm::on_m_btn64_clicked()
{
    postLayout(64);
}

// Posts only 1, meaning on. The page's customEvent treats any non-zero number as entering full
// screen.
void MainViewConsoleForm::on_m_btnFull_clicked()
{
    if (m_page)
        QCoreApplication::postEvent(m_page, new KorvaneEvent(EVENT_FULL_SCREEN, 1));
}

// Stops every cell, clears the saved play status with argument 1, and clears the device list's
// play-all flags, all synchronously rather than through a posted event.
void MainViewConsoleForm::on_m_btnStop_clicked()
{
    if (!m_page)
        return;
    m_page->videoWidget()->stopAllCells();
    m_page->videoWidget()->clearPlayStatus(1);
    m_page->deviceList()->clearPlayAllFlags();
}
