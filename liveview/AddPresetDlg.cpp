/*
 * Builds a fixed-size dialog that offers preset numbers 1 to 255 in a combo box. On OK or Enter it
 * sends a "setpreset" command for the chosen number to the device given through setDevice. When
 * that send returns 0, the number is appended to the owning preset page's list. The constructor
 * places the widgets at fixed positions, and prepareLayout places them again against the current
 * width. Every way of closing the dialog clears the info label before calling accept or reject.
 */
#include "liveview/AddPresetDlg.h"

#include "liveview/PTZPresetWidget.h"
#include "liveview/PtzCommands.h"
#include "widgets/PushButtonStyle.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddPresetDlg::AddPresetDlg(PTZPresetWidget *page)
    : DropShadowWidget(page)
    , m_page(page)
{
    setObjectName(QStringLiteral("AddPresetDlg"));
    resize(290, 145);
    m_lblTitle = new QLabel(tr("Add Preset Point"), this);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    m_lblTitle->setGeometry(30, 0, 231, 21);
    m_lblTitle->setStyleSheet(QStringLiteral("color: #ffffff;")); // on the dark title band
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    m_btnClose->setGeometry(270, 0, 20, 21);
    setPushButtonStyle(m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    m_lblPreset = new QLabel(tr("Preset Point"), this);
    m_lblPreset->setGeometry(23, 33, 81, 31);
    m_cbBoxPreset = new QComboBox(this);
    m_cbBoxPreset->setObjectName(QStringLiteral("m_cbBoxPreset"));
    m_cbBoxPreset->setGeometry(200, 40, 69, 22);
    // The items are the texts "1" to "255", so currentText is the preset number itself; index 0
    // holds "1".
    for (int i = 1; i <= 255; ++i)
        m_cbBoxPreset->addItem(QString::number(i));
    m_lineEditPreset = new QLineEdit(this);
    m_lineEditPreset->setMaxLength(12);
    m_lineEditPreset->setGeometry(100, 40, 91, 20);
    m_lineEditPreset->hide();
    m_lblTextInfo = new QLabel(this);
    m_lblTextInfo->setGeometry(20, 70, 261, 20);
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setGeometry(120, 110, 75, 23);
    m_btnCancle = new QPushButton(tr("Cancel"), this);
    m_btnCancle->setObjectName(QStringLiteral("m_btnCancle"));
    m_btnCancle->setGeometry(210, 110, 75, 23);
    for (QPushButton *b : {m_btnOK, m_btnCancle})
        setPushButtonStyle(b,
                           SkinMainWindow,
                           QStringLiteral("btnCommon.png"),
                           QStringLiteral("btnCommonA.png"),
                           QStringLiteral("btnCommonA.png"));
    // Slots are matched to children by object name, so renaming m_btnOK, m_btnCancle or m_btnClose
    // would silently cut the click wiring to the on_ slots.
    QMetaObject::connectSlotsByName(this);
}

AddPresetDlg::~AddPresetDlg() = default;

void AddPresetDlg::prepareLayout()
{
    const int w = width();
    m_lblTitle->setGeometry(30, 0, w - 60, 22);
    // The close button hugs the right edge; at the constructor's width of 290 it sits at x 268.
    m_btnClose->setGeometry(w - 22, 0, 20, 20);
    m_lblPreset->setGeometry(20, 50, 110, 22);
    m_cbBoxPreset->setGeometry(135, 50, 100, 22);
    // The combo box is shown and the line edit hidden, so presets can only be picked from the
    // numeric list.
    m_cbBoxPreset->show();
    m_lineEditPreset->hide();
    m_lblTextInfo->setGeometry(40, 82, 180, 22);
    m_btnOK->setGeometry(120, 114, 75, 23);
    m_btnCancle->setGeometry(210, 114, 75, 23);
}

void AddPresetDlg::on_m_btnOK_clicked()
{
    const QString preset = m_cbBoxPreset->currentText();
    if (preset.isEmpty()) {
        m_lblTextInfo->setText(tr("The Preset point can not be empty"));
        return;
    }
    // A number the page already lists ends the handler here, with the dialog still open and no
    // message shown.
    if (m_page && m_page->hasPreset(preset))
        return;
    // With no device set, nothing is sent and the page is not touched, yet the dialog still
    // accepts below.
    if (m_device) {
        const QByteArray name = preset.toUtf8();
        // The page only grows when the send result is 0; any other result leaves the page
        // unchanged, but the dialog still closes.
        if (sendPresetCommand(m_device, PtzCommands::presetText("setpreset", name)) == 0 && m_page)
            m_page->appendPreset(name);
    }
    m_lblTextInfo->clear();
    accept();
}

void AddPresetDlg::on_m_btnCancle_clicked()
{
    m_lblTextInfo->clear();
    reject();
}

void AddPresetDlg::on_m_btnClose_clicked()
{
    m_lblTextInfo->clear();
    reject();
}

void AddPresetDlg::keyPressEvent(QKeyEvent *event)
{
    // Only Enter and Return act; every other key (Escape too) is swallowed.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        on_m_btnOK_clicked();
}
