/*
 * Keeps the client's settings row and a folder block derived from it, and switches between the
 * language and folder pages. The constructor loads the admin row from the store. applySettings
 * copies a row in, fills empty folders with defaults under the program folder, rebuilds the block
 * and passes it to playback through hubServices. Navigation arrives as a custom event carrying an
 * entry number, which highlights that entry's label and shows its page. getPathConfig reads the
 * block through the main window.
 */
#include "shell/CSystemConfig.h"
#include "common/FixedText.h"

#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "playback/Global.h"
#include "shell/CSysBasicConfig.h"
#include "shell/CSysPathConfig.h"
#include "shell/HubServices.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "ui_CSystemConfig.h"
#include "widgets/QSysConfigLabel.h"

#include <QLabel>
#include <cstring>

namespace {

QByteArray programFolder()
{
    // g_appDir is used when set, otherwise programDir(). For example, with g_appDir "/opt/app" the
    // record default becomes "/opt/app/video".
    return (g_appDir.isEmpty() ? programDir() : g_appDir).toUtf8();
}

} // namespace

QByteArray CSystemConfig::defaultRecordPath()
{
    return programFolder() + "/video";
}

QByteArray CSystemConfig::defaultSnapshotPath()
{
    return programFolder() + "/picture";
}

QByteArray CSystemConfig::defaultBackupPath()
{
    return programFolder() + "/record";
}

CSystemConfig::CSystemConfig(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CSystemConfig>())
{
    ui->setupUi(this);
    m_divider = new QLabel(this);
    // Once: set again on a shown page, a sheet polishes the label anew.
    m_divider->setStyleSheet(QStringLiteral("background-color: black;"));
    m_basicPage = new CSysBasicConfig(this);
    m_pathPage = new CSysPathConfig(this);
    m_lblBasic = new QSysConfigLabel(BasicEntry, tr("Basic setting"), QString(), QString(), this);
    m_lblPath = new QSysConfigLabel(PathEntry, tr("Path setting"), QString(), QString(), this);

    // Zeroed so that, when the load returns any code other than 0, -1 or -2, both the row and the
    // block stay empty.
    std::memset(&m_settings, 0, sizeof m_settings);
    std::memset(&m_paths, 0, sizeof m_paths);

    SysConfigRecord loaded;
    std::memset(&loaded, 0, sizeof loaded);
    const int ret = cms_db_loadSysConfig("admin", &loaded);
    if (ret == 0 || ret == -2) {
        // -2: the row's second half is missing, the first (with the folders)
        // was read; its other fields stay zero.
        applySettings(&loaded);
    } else if (ret == -1) {
        // With -1 there is no row: the settings stay zero apart from the default folders, and
        // unlike applySettings nothing is sent to playback.
        fillDefaultFolders(&m_settings);
        buildPathConfig();
        m_paths.language = 0;
    }
}

CSystemConfig::~CSystemConfig() = default;

// Maps entry numbers 16 and 17 to their labels. Any other number gives null, which highlightEntry
// treats as nothing to do.
QSysConfigLabel *CSystemConfig::entryLabel(int index) const
{
    if (index == BasicEntry)
        return m_lblBasic;
    if (index == PathEntry)
        return m_lblPath;
    return nullptr;
}

void CSystemConfig::fillDefaultFolders(SysConfigRecord *record) const
{
    // Only an empty column, one whose first byte is zero, is replaced, so a folder the user stored
    // is kept.
    if (!record->record_path[0])
        copyToField(record->record_path, defaultRecordPath().constData());
    if (!record->snapshot_path[0])
        copyToField(record->snapshot_path, defaultSnapshotPath().constData());
    if (!record->replay_backup_path[0])
        copyToField(record->replay_backup_path, defaultBackupPath().constData());
}

void CSystemConfig::buildPathConfig()
{
    std::memcpy(m_paths.record_path, m_settings.record_path, sizeof m_paths.record_path);
    std::memcpy(m_paths.snapshot_path, m_settings.snapshot_path, sizeof m_paths.snapshot_path);
    std::memcpy(m_paths.replay_backup_path,
                m_settings.replay_backup_path,
                sizeof m_paths.replay_backup_path);
    // Whole fields are copied, so forcing byte 299 to zero keeps each folder a terminated string
    // of at most 299 characters.
    m_paths.record_path[299] = m_paths.snapshot_path[299] = m_paths.replay_backup_path[299] = '\0';
    m_paths.reserved = 0;
}

void CSystemConfig::layoutPages()
{
    m_divider->setGeometry(249, 50, 1, 500);
    m_lblBasic->setLabelGeometry(100, 100, 150, 50);
    m_lblPath->setLabelGeometry(100, 150, 150, 50);
    for (QWidget *label : {static_cast<QWidget *>(m_lblBasic), static_cast<QWidget *>(m_lblPath)}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, QColor(235, 235, 235));
        label->setPalette(pal);
        label->setAutoFillBackground(true);
    }
    const QRect pageRect(300, 50, width() - 300, 500);
    m_basicPage->setGeometry(pageRect);
    m_pathPage->setGeometry(pageRect);
    m_basicPage->layoutControls();
    m_basicPage->setLanguage(&m_settings.language);
    m_pathPage->layoutControls();
    m_pathPage->setPaths(&m_paths);
    highlightEntry(BasicEntry);
    m_basicPage->hide();
    m_pathPage->hide();
    m_basicPage->setLanguage(&m_settings.language);
    m_basicPage->show();
}

int CSystemConfig::applySettings(const SysConfigRecord *record)
{
    if (!record)
        return 0;
    // The whole row is copied first, and then defaults fill any empty folder, so the kept row has
    // a folder in each column.
    m_settings = *record;
    fillDefaultFolders(&m_settings);
    buildPathConfig();
    m_paths.language = m_settings.language;
    hubServices()->playbackSetSettings(m_paths);
    return 0;
}

void CSystemConfig::copyPathConfig(PathConfig *out) const
{
    if (out)
        *out = m_paths;
}

void CSystemConfig::copySettings(SysConfigRecord *out) const
{
    if (out)
        *out = m_settings;
}

void CSystemConfig::highlightEntry(int index)
{
    QSysConfigLabel *on = entryLabel(index);
    if (!on)
        return;
    QSysConfigLabel *off = on == m_lblBasic ? m_lblPath : m_lblBasic;
    // The highlighted label and the other one get opposite border-line flags. The highlighted
    // label's text turns green and the other's black.
    on->setBorderLinesGrey(true, true, false, true);
    on->setTextColor(QColor(28, 169, 54));
    off->setBorderLinesGrey(false, false, true, false);
    off->setTextColor(QColor(0, 0, 0));
}

void CSystemConfig::showPage(int index)
{
    // Both pages are hidden first, so an unknown index leaves no page shown. The page that is
    // shown is refilled from the kept state each time, which replaces any unsaved edits on it.
    m_basicPage->hide();
    m_pathPage->hide();
    if (index == BasicEntry) {
        m_basicPage->setLanguage(&m_settings.language);
        m_basicPage->show();
    } else if (index == PathEntry) {
        m_pathPage->setPaths(&m_paths);
        m_pathPage->show();
    }
}

void CSystemConfig::customEvent(QEvent *event)
{
    // Other custom events are ignored. The event's number names the entry to show.
    if (static_cast<int>(event->type()) != EVENT_CONFIG_ITEM_ENTER)
        return;
    const int index = static_cast<KorvaneEvent *>(event)->number();
    highlightEntry(index);
    showPage(index);
}

void copyToPlaybackSettings(const PathConfig &paths, PlaybackPathSettings *block)
{
    // The playback block is the leading 904 bytes of PathConfig, checked at compile time, and is
    // copied byte for byte.
    static_assert(sizeof *block == 904 && sizeof *block <= sizeof paths,
                  "the first 904 bytes of PathConfig");
    if (block)
        std::memcpy(block, &paths, sizeof *block);
}

void getPathConfig(PathConfig *out)
{
    if (!out)
        return;
    // Zeroed first, so without a main window the caller gets an empty block.
    std::memset(out, 0, sizeof *out);
    if (g_mainWindow)
        g_mainWindow->copyPathConfig(out);
}
