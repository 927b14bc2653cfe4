// The preset page of the PTZ panel: the device's presets as a list with
// call, add and delete buttons. GUI thread only.
#pragma once

#include "liveview/PtzPresetName.h"

#include <QWidget>

struct LiveDevice;
class AddPresetDlg;
class MainviewPTZWidget;
class QListView;
class QNvrWebMessageBox;
class QPushButton;
class QStandardItemModel;

class PTZPresetWidget : public QWidget
{
    Q_OBJECT
public:
    // The panel owns the page; parent is the widget it sits in (the panel's
    // page stack), the panel when none is given.
    explicit PTZPresetWidget(MainviewPTZWidget *panel = nullptr, QWidget *parent = nullptr);
    ~PTZPresetWidget() override;

    void setCurrentChannel(LiveDevice *device) { m_device = device; }
    LiveDevice *currentChannel() const { return m_device; }
    // Shows the names (filtered, see isPresetNameShown) as "Preset point:<name>".
    void setPresetList(const VEC_PTZPRESET *presets);
    // Appends one row "Preset point:<name>" (the add dialog's new preset).
    void appendPreset(const QByteArray &name);
    // True when a row's preset (the part after its last ':') equals name.
    bool hasPreset(const QString &name) const;

    QStandardItemModel *model() const { return m_model; }
    QListView *listView() const { return m_listView; }
    AddPresetDlg *addDialog() const { return m_addDialog; }
    QNvrWebMessageBox *messageBox() const { return m_messageBox; }

public slots:
    void on_m_btnPresetRun_clicked();
    void on_m_btnPresetEdit_clicked();
    void on_m_btnPresetDelte_clicked();

private:
    // The selected row's preset; empty (after the hint when nothing is
    // selected) when there is none.
    QString selectedPreset(int *row);

    MainviewPTZWidget *m_panel = nullptr;      // the owner
    AddPresetDlg *m_addDialog = nullptr;       // owned
    LiveDevice *m_device = nullptr;            // not owned; may be null
    QNvrWebMessageBox *m_messageBox = nullptr; // owned (child)
    QStandardItemModel *m_model = nullptr;     // owned (child)
    QListView *m_listView = nullptr;
};
