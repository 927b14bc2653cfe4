// The client settings' folder page: manual recordings, snapshots and playback
// backups, each changed only through its Browse button and stored by Save.
// GUI thread only.
#pragma once

#include "shell/PathConfig.h"

#include <QWidget>
#include <memory>

namespace Ui {
class CSysPathConfig;
}
class QLineEdit;
class QNvrWebMessageBox;

class CSysPathConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CSysPathConfig(QWidget *parent = nullptr);
    ~CSysPathConfig() override;

    void layoutControls();
    // null does nothing; else keeps a copy and shows the three folders.
    void setPaths(const PathConfig *paths);

    Ui::CSysPathConfig *form() const { return ui.get(); }
    QNvrWebMessageBox *messageBox() const { return m_messageBox; }

public slots:
    void OnManualRecrodBtnClicked();
    void OnScreenShotBtnClicked();
    void OnRecordBackupBtnClicked();
    void OnSaveBtnClicked();

private:
    void browse(QLineEdit *edit);

    std::unique_ptr<Ui::CSysPathConfig> ui;
    PathConfig m_paths{};
    QNvrWebMessageBox *m_messageBox = nullptr; // child
};
