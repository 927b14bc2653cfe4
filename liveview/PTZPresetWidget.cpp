/*
 * Builds a PTZ preset panel: a list of preset names and three buttons, wired by object name to
 * slots that call, add and delete presets on m_device. setPresetList and appendPreset fill the
 * list with items carrying a translated prefix. hasPreset and selectedPreset strip that prefix off
 * again to compare names or send them. Every command goes out through sendPresetCommand, which
 * uses the core's PTZ control when one exists and a temporary control otherwise.
 */
#include "liveview/PTZPresetWidget.h"

#include "device/ClientCore.h"
#include "device/PtzControl.h"
#include "liveview/AddPresetDlg.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/PtzCommands.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

int sendPresetCommand(const LiveDevice *device, const QByteArray &text)
{
    // The text is cut to 255 bytes so it fits, with its terminator, in the 256-byte buffer.
    const QByteArray cut = text.left(255); // the sender's 256-byte buffer
    if (g_clientCore && g_clientCore->ptzControl())
        return g_clientCore->ptzControl()->sendPresetCmd(device, cut.constData());
    // Without a client core or its control, a temporary PtzControl sends the command.
    return PtzControl().sendPresetCmd(device, cut.constData());
}

PTZPresetWidget::PTZPresetWidget(MainviewPTZWidget *panel, QWidget *parent)
    : QWidget(parent ? parent : panel)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PTZPresetWidget"));
    resize(205, 213);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(202, 203, 205));
    setPalette(pal);
    setAutoFillBackground(true);

    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("m_listView"));
    m_listView->setGeometry(1, 24, 201, 181);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(this);
    m_listView->setModel(m_model);

    auto button = [this](const char *name,
                         int x,
                         const char *normal,
                         const char *active,
                         const QString &tip) {
        // Each button is 22 by 22 at row 0 and the given x, so the three sit side by side at 121,
        // 146 and 171.
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 0, 22, 22);
        setPushButtonStyle(
                b, SkinPtz, QLatin1String(normal), QLatin1String(active), QLatin1String(active));
        b->setToolTip(tip);
    };
    button("m_btnPresetRun",
           121,
           "ptz_presetRun.png",
           "ptz_presetRunA.png",
           tr("Call preset point"));
    button("m_btnPresetEdit",
           146,
           "ptz_presetEdit.png",
           "ptz_presetEditA.png",
           tr("Add a preset point"));
    button("m_btnPresetDelte",
           171,
           "ptz_presetDelete.png",
           "ptz_presetDeleteA.png",
           tr("Delete preset points"));

    m_messageBox = new QNvrWebMessageBox(this);
    m_addDialog = new AddPresetDlg(this);
    // Slots are matched by object name, so each button's name must match its on_..._clicked slot
    // exactly, including m_btnPresetDelte.
    QMetaObject::connectSlotsByName(this);
}

PTZPresetWidget::~PTZPresetWidget()
{
    // Only the add dialog is deleted by hand; the other members are children of this widget.
    delete m_addDialog;
    m_addDialog = nullptr;
}

void PTZPresetWidget::setPresetList(const VEC_PTZPRESET *presets)
{
    // The list is cleared first, so a null list leaves it empty.
    m_model->clear();
    if (!presets)
        return;
    for (const PtzPresetName &preset : *presets) {
        // Names that isPresetNameShown rejects get no row.
        if (isPresetNameShown(preset.name))
            m_model->appendRow(
                    new QStandardItem(tr("Preset point:") + QString::fromUtf8(preset.name)));
    }
}

void PTZPresetWidget::appendPreset(const QByteArray &name)
{
    const PtzPresetName preset = makePresetName(name);
    m_model->appendRow(
            new QStandardItem(tr("Preset point:%1").arg(QString::fromUtf8(preset.name))));
}

bool PTZPresetWidget::hasPreset(const QString &name) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString text = m_model->item(row)->text();
        // Only the text after the last ':' is compared. For example, "Preset point:5" is compared
        // as "5".
        if (text.mid(text.lastIndexOf(QLatin1Char(':')) + 1) == name)
            return true;
    }
    return false;
}

QString PTZPresetWidget::selectedPreset(int *row)
{
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    // With nothing selected, a hint is shown and an empty name is returned, which every caller
    // treats as nothing to do.
    if (selected.isEmpty()) {
        m_messageBox->setTitle(tr("Hint"));
        m_messageBox->setMessage(tr("Please select a preset point"));
        m_messageBox->setCancelVisible(false);
        m_messageBox->show();
        return QString();
    }
    if (row)
        *row = selected.first().row();
    // Only the first selected index is used.
    return presetOfRow(selected.first().data().toString());
}

void PTZPresetWidget::on_m_btnPresetRun_clicked()
{
    const QString preset = selectedPreset(nullptr);
    if (preset.isEmpty() || !m_device)
        return;
    sendPresetCommand(m_device, PtzCommands::presetText("callpreset", preset.toUtf8()));
}

void PTZPresetWidget::on_m_btnPresetDelte_clicked()
{
    int row = -1;
    const QString preset = selectedPreset(&row);
    if (preset.isEmpty() || !m_device)
        return;
    // The row goes at once, whether the device accepts or not.
    m_model->removeRow(row);
    sendPresetCommand(m_device, PtzCommands::presetText("clearpreset", preset.toUtf8()));
}

void PTZPresetWidget::on_m_btnPresetEdit_clicked()
{
    // The device is handed to the dialog at each opening, so it always acts on the panel's current
    // device.
    m_addDialog->setDevice(m_device);
    m_addDialog->prepareLayout();
    m_addDialog->show();
}
