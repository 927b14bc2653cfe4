/*
 * Builds the window's pop-up menu and handles the title-bar buttons. The menu button opens the
 * menu at the cursor; the other buttons close the window, minimise it, or switch between a centred
 * 1024×768 window and the full desktop. The start-with-the-system action keeps four things in
 * step: g_autoRun, its own check mark, the system's auto start entry and the stored settings row.
 * Lock screen and about open modal dialogs that live only for the call.
 */
#include "shell/MainWindow.h"

#include "common/Globals.h"
#include "common/SystemUtils.h"
#include "shell/AboutWidget.h"
#include "shell/LockScreenWidget.h"
#include "shell/SettingsRow.h"
#include "shell/ToolPage.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

void MainWindow::createMenu()
{
    // Parented to the window, so the menu and its actions go with it.
    m_menu = new QMenu(this);
    m_actBootAutomatic = m_menu->addAction(tr("Boot Automatic"));
    m_actBootAutomatic->setCheckable(true);
    m_actLockScreen = m_menu->addAction(tr("Lock screen"));
    m_actChangeUser = m_menu->addAction(tr("Change user"));
    m_menu->addSeparator();
    m_actAbout = m_menu->addAction(tr("About"));
    connect(m_actBootAutomatic, SIGNAL(triggered()), this, SLOT(onActBootAutomatic()));
    connect(m_actLockScreen, SIGNAL(triggered()), this, SLOT(onActLockScreen()));
    connect(m_actChangeUser, SIGNAL(triggered()), this, SLOT(onActChangeUser()));
    connect(m_actAbout, SIGNAL(triggered()), this, SLOT(onActAbout()));
}

void MainWindow::onBtnMenuClicked()
{
    m_menu->exec(QCursor::pos());
}

void MainWindow::onBtnCloseClicked()
{
    close();
}

void MainWindow::onBtnMinClicked()
{
    showMinimized();
}

void MainWindow::onBtnMaxClicked()
{
    int tabWidth = 145;
    if (m_maximised) {
        setGeometry(0, 0, 1024, 768);
        int screenWidth = 0;
        int screenHeight = 0;
        getScreenSize(&screenWidth, &screenHeight);
        // Centres the restored window: on a 1920×1080 screen it moves to (448, 156).
        move((screenWidth - 1024) / 2, (screenHeight - 768) / 2);
        m_maximised = false;
        tabWidth = 120;
    } else {
        setGeometry(0, 0, m_desktopWidth, m_desktopHeight);
        m_maximised = true;
    }
    // Tabs start at x = 230; in the restored window the third tab (i = 2) lands at 230 + 2 × 120 =
    // 470. Tabs not made yet are skipped.
    for (int i = 0; i < pageCount(); ++i) {
        if (!m_tabs[i])
            continue;
        m_tabs[i]->setGeometry(230 + i * tabWidth, 0, tabWidth, 80);
        m_tabs[i]->layoutLabels();
    }
    layoutTitleButtons();
}

void MainWindow::onActBootAutomatic()
{
    g_autoRun = !g_autoRun;
    // Set from g_autoRun rather than left to the action's own toggle, so the mark always matches
    // the flag.
    m_actBootAutomatic->setChecked(g_autoRun);
    if (g_autoRun)
        setAutoStart();
    else
        removeAutoStart();
    if (m_settingsPage) {
        // Only auto_run changes; the rest stays as stored. m_settings is not changed.
        const int autoRun = g_autoRun ? 1 : 0;
        updateSettingsRow([autoRun](SysConfigRecord *row) { row->auto_run = autoRun; });
    }
}

void MainWindow::onActLockScreen()
{
    LockScreenWidget lock(this);
    lock.exec();
}

void MainWindow::onActAbout()
{
    AboutWidget about(this);
    about.exec();
}
