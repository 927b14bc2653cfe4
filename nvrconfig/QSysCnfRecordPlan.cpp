/*
 * Builds the record-plan form and places its controls. The constructor creates each control as a
 * child of the page: a list of 12 channel numbers, the two record choices, an all-channels box and
 * 48 numbered copy boxes. It then sets the start state, with no recording chosen and only the copy
 * box of the listed channel checked. layoutWidgets gives each control a fixed geometry and reads
 * the sixteenth copy box, so it must run after the constructor has made the boxes.
 */
#include "nvrconfig/QSysCnfRecordPlan.h"

#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QSysCnfRecordPlan::QSysCnfRecordPlan(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , m_item(item)
{
    setObjectName(QStringLiteral("QSysCnfRecordPlan"));
    setWindowTitle(QStringLiteral("QSysCnfRecordPlan"));
    m_labelIPChannel = new QLabel(tr("IP Channel"), this);
    m_labelIPChannel->setObjectName(QStringLiteral("m_labelIPChannel"));
    m_labelIPChannel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbxIPChannel = new QComboBox(this);
    m_cbxIPChannel->setObjectName(QStringLiteral("m_cbxIPChannel"));
    for (int i = 1; i <= kListChannels; ++i)
        m_cbxIPChannel->addItem(QString::number(i));
    m_cbxIPChannel->setCurrentIndex(0);
    m_SplitLine1 = new QLabel(QStringLiteral("SplitLine1"), this);
    m_SplitLine1->setObjectName(QStringLiteral("m_SplitLine1"));
    m_radioBtnNoRecord = new QRadioButton(tr("NoRecord"), this);
    m_radioBtnNoRecord->setObjectName(QStringLiteral("m_radioBtnNoRecord"));
    m_radioBtnTimeRecord = new QRadioButton(tr("TimeRecord"), this);
    m_radioBtnTimeRecord->setObjectName(QStringLiteral("m_radioBtnTimeRecord"));
    // Only the time-record button gets a blue text colour, set through its palette for all color
    // groups.
    QPalette pal = m_radioBtnTimeRecord->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, QColor(0, 0, 200));
    m_radioBtnTimeRecord->setPalette(pal);
    m_labelCopySetTo = new QLabel(tr("Copy Setting to"), this);
    m_labelCopySetTo->setObjectName(QStringLiteral("m_labelCopySetTo"));
    m_checkBoxAllChannel = new QCheckBox(tr("All Channels"), this);
    m_checkBoxAllChannel->setObjectName(QStringLiteral("m_checkBoxAllChannel"));
    for (int n = 1; n <= kCopyBoxes; ++n) {
        // A field width of 2 padded with '0' gives two-digit names: n 7 gives the text "07" and
        // the object name m_checkBox07.
        auto *box = new QCheckBox(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), this);
        box->setObjectName(QStringLiteral("m_checkBox%1").arg(n, 2, 10, QLatin1Char('0')));
        m_copyChkBoxes << box;
    }
    m_SplitLine2 = new QLabel(QStringLiteral("SplitLine2"), this);
    m_SplitLine2->setObjectName(QStringLiteral("m_SplitLine2"));
    m_btnSave = new QPushButton(tr("Apply"), this);
    m_btnSave->setObjectName(QStringLiteral("m_btnSave"));

    m_radioBtnNoRecord->setChecked(true);
    m_radioBtnTimeRecord->setChecked(false);
    m_checkBoxAllChannel->setChecked(false);
    for (QCheckBox *box : m_copyChkBoxes)
        box->setChecked(false);
    // The channel list starts at index 0, so box "01" starts checked; the index is in range
    // because the list's 12 items are fewer than the 48 boxes.
    m_copyChkBoxes[m_cbxIPChannel->currentIndex()]->setChecked(true);
    connect(m_btnSave, SIGNAL(clicked()), this, SLOT(onSaveBtnClicked()));
}

QSysCnfRecordPlan::~QSysCnfRecordPlan() = default;

void QSysCnfRecordPlan::layoutWidgets()
{
    m_labelIPChannel->setGeometry(200, 20, 80, 22);
    m_cbxIPChannel->setGeometry(295, 20, 220, 22);
    m_SplitLine1->setGeometry(20, 52, 750, 1);
    m_radioBtnNoRecord->setGeometry(100, 202, 130, 22);
    m_radioBtnTimeRecord->setGeometry(240, 202, 160, 22);
    m_labelCopySetTo->setGeometry(50, 229, 300, 22);
    m_checkBoxAllChannel->setGeometry(50, 256, 200, 22);
    // Each box room for its box and a two-digit number.
    for (int i = 0; i < kCopyBoxes; ++i)
        m_copyChkBoxes[i]->setGeometry(50 + 44 * (i % 16), 288 + 26 * (i / 16), 40, 16);
    // The 48 boxes above sit in three rows of 16: i 16 goes to x 50, y 314, and the last row at y
    // 340 ends at 356, so this line at 371 lies below them.
    m_SplitLine2->setGeometry(20, 371, 750, 1);
    // The placeholder texts are cleared so each label shows only as a one-pixel grey bar.
    for (QLabel *line : {m_SplitLine1, m_SplitLine2}) {
        line->setText(QString());
        NvrPageLook::fillGrey(line);
    }
    // Box 16 has right() 749 (50 + 44·15 + 40 − 1), so Apply starts at 674 and ends at 748, under
    // the end of the first row of boxes.
    m_btnSave->setGeometry(m_copyChkBoxes[15]->geometry().right() - 75, 381, 75, 23);
    // Runs last, after every geometry above is set.
    TextFit::fitAll(this);
}

void QSysCnfRecordPlan::onSaveBtnClicked() {}
