// The client settings tool page: a language page and a folder page beside two
// navigation labels. It keeps the client's current settings row (empty
// folders replaced by their defaults) and the folder block the rest of the
// client reads through getPathConfig. GUI thread only.
#pragma once

#include "shell/PathConfig.h"
#include "store/StoreRows.h"

#include <QWidget>
#include <memory>

namespace Ui {
class CSystemConfig;
}
class CSysBasicConfig;
class CSysPathConfig;
class QLabel;
class QSysConfigLabel;

class CSystemConfig : public QWidget
{
    Q_OBJECT
public:
    enum { BasicEntry = 16, PathEntry = 17 };

    explicit CSystemConfig(QWidget *parent = nullptr);
    ~CSystemConfig() override;

    void layoutPages();
    // null does nothing; 0.
    int applySettings(const SysConfigRecord *record);
    void copyPathConfig(PathConfig *out) const;
    void copySettings(SysConfigRecord *out) const;
    void highlightEntry(int index);
    void showPage(int index);

    CSysBasicConfig *basicPage() const { return m_basicPage; }
    CSysPathConfig *pathPage() const { return m_pathPage; }
    QSysConfigLabel *entryLabel(int index) const;

    // The default folder of a settings field under the program folder.
    static QByteArray defaultRecordPath();
    static QByteArray defaultSnapshotPath();
    static QByteArray defaultBackupPath();

protected:
    void customEvent(QEvent *event) override;

private:
    void fillDefaultFolders(SysConfigRecord *record) const;
    void buildPathConfig();

    std::unique_ptr<Ui::CSystemConfig> ui;
    SysConfigRecord m_settings{};
    PathConfig m_paths{};
    CSysBasicConfig *m_basicPage = nullptr; // child
    CSysPathConfig *m_pathPage = nullptr;   // child
    QSysConfigLabel *m_lblBasic = nullptr;  // child
    QSysConfigLabel *m_lblPath = nullptr;   // child
    QLabel *m_divider = nullptr;            // child
};
