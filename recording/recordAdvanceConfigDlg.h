// The storage and file settings of one record strategy: full-disk policy,
// save folders (one box per configured storage root, and one per stored
// folder that is not among them), file length, sound, and the stream taken
// from every device. Works on the caller's record; `modified` tells whether
// a setting changed. GUI thread only.
#pragma once

#include "store/StoreRows.h"
#include "widgets/DropShadowWidget.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class recordAdvanceConfigDlg;
}
class QCheckBox;

class recordAdvanceConfigDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    recordAdvanceConfigDlg(RecordScheduleInfo *rec, QWidget *parent = nullptr);
    ~recordAdvanceConfigDlg() override;

    bool modified() const { return m_modified; }
    // The save folder boxes, in order, and their folders.
    QList<QCheckBox *> pathBoxes() const { return m_pathBoxes; }
    QStringList pathFolders() const { return m_folders; }

public slots:
    void onCbxPathClicked(bool checked);
    void on_m_btnClose_clicked();
    void on_m_btnOK_clicked();
    void on_m_btnCancle_clicked();

private:
    void addPathBox(const QString &folder, bool checked);

    std::unique_ptr<Ui::recordAdvanceConfigDlg> ui;
    RecordScheduleInfo *m_rec = nullptr; // the caller's
    bool m_modified = false;
    QStringList m_folders;          // the box folders, without a trailing '/'
    QList<QCheckBox *> m_pathBoxes; // children of the save path group
};
