/*
 * Builds the channel selector entirely in code. The header controls and 64 label/box pairs are
 * created once; the first 36 pairs are shown until setChannelCount shows exactly the first count.
 * layoutGrid places each pair with labelPosition and adds one row to the dialog's height past 36
 * channels. Box clicks keep "All" in step with the shown boxes and ask for blocks through
 * requestChannel, which emits only while a copy type is set. OK, Cancel and the close button
 * report through signals and then close or reject.
 */
#include "nvrconfig/QSysCnfChannelSel.h"

#include "nvrconfig/NvrChannelText.h"
#include "widgets/PushButtonStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The size for up to 36 channels; layoutGrid adds kRowHeight to the height when more are shown.
constexpr int kWidth = 610;
constexpr int kHeight = 182;
constexpr int kRowHeight = 40;
// The boxes of the first grid; more channels add a row.
constexpr int kFirstGrid = 36;

// Where channel n (from 1) stands: its label's top-left corner; the box is
// 20 pixels below. Row 1 holds 1-16 right of "All", the next rows 17 each.
QPoint labelPosition(int n)
{
    if (n <= 16)
        return {110 + 30 * (n - 1), 30};
    // Worked example: channel 1 is at (110,30), channel 16 at (560,30), channel 17 at (80,70),
    // channel 33 at (560,70), channel 34 at (80,110) and channel 64 at (470,150).
    const int row = 1 + (n - 17) / 17;
    const int column = (n - 17) % 17;
    return {80 + 30 * column, 30 + kRowHeight * row};
}

} // namespace

QSysCnfChannelSel::QSysCnfChannelSel(QWidget *parentPage)
    : DropShadowWidget(parentPage)
{
    setObjectName(QStringLiteral("QSysCnfChannelSel"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Channel Options"));
    resize(kWidth, kHeight);

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    // Placed at the top right, flush with the 610-pixel width.
    m_btnClose->setGeometry(590, 0, 21, 23);
    setPushButtonStyle(m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    m_lblTextTitle = new QLabel(tr("Channel Options"), this);
    m_lblTextTitle->setObjectName(QStringLiteral("m_lblTextTitle"));
    m_lblTextTitle->setAlignment(Qt::AlignCenter);
    m_lblTextTitle->setGeometry(190, 0, 271, 20);
    m_lblTextTitle->setStyleSheet(QStringLiteral("color: #ffffff;")); // on the dark title band
    m_labelChannelInfo = new QLabel(tr("Channel"), this);
    m_labelChannelInfo->setGeometry(20, 27, 56, 18);
    m_labelStatus = new QLabel(tr("Status"), this);
    m_labelStatus->setGeometry(20, 57, 56, 18);
    m_labelChannelAll = new QLabel(tr("All"), this);
    // As wide as the gap to channel 1 allows.
    m_labelChannelAll->setGeometry(78, 28, 31, 18);
    m_chkBoxChannl_All = new QCheckBox(this);
    m_chkBoxChannl_All->setObjectName(QStringLiteral("m_chkBoxChannl_All"));
    m_chkBoxChannl_All->setGeometry(80, 50, 21, 16);
    // Every pair exists from the start, and later calls only change visibility, so index i in both
    // vectors is always channel i+1.
    for (int i = 0; i < kBoxes; ++i) {
        const int n = i + 1;
        auto *label = new QLabel(QString::number(n), this);
        label->setObjectName(QStringLiteral("m_labelChannel_%1").arg(n));
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("m_chkBoxChannl_%1").arg(n));
        m_channelLabels << label;
        m_channelChkBoxes << box;
        // The lambda carries the box index. clicked comes only from the user, so the setChecked
        // calls from "All" and setChannelCount send no requests for single boxes.
        connect(box, &QCheckBox::clicked, this, [this, i] { onChannlChkBoxClicked(i); });
        label->setVisible(i < kFirstGrid);
        box->setVisible(i < kFirstGrid);
    }
    m_OKBtn = new QPushButton(tr("OK"), this);
    m_OKBtn->setObjectName(QStringLiteral("m_OKBtn"));
    m_CancelBtn = new QPushButton(tr("Cancel"), this);
    m_CancelBtn->setObjectName(QStringLiteral("m_CancelBtn"));
    // m_channelCount is still 0 here, so the first layout has no extra row.
    layoutGrid();

    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
    connect(m_chkBoxChannl_All, SIGNAL(clicked()), this, SLOT(onChannlAllChkBoxClicked()));
}

QSysCnfChannelSel::~QSysCnfChannelSel() = default;

void QSysCnfChannelSel::showOverDialog()
{
    show();
    raise();
    activateWindow();
}

void QSysCnfChannelSel::layoutGrid()
{
    for (int i = 0; i < kBoxes; ++i) {
        const QPoint p = labelPosition(i + 1);
        m_channelLabels[i]->setGeometry(p.x(), p.y(), 21, 16);
        m_channelChkBoxes[i]->setGeometry(p.x(), p.y() + 20, 21, 16);
    }
    // These two sizes are set after the loop so that they override the 21x16 it gives every pair.
    m_channelChkBoxes[35]->resize(21, 20);
    m_channelLabels[32]->resize(20, 20);
    // Beyond 36 channels the fourth row takes the buttons' place: they and
    // the dialog's bottom move down one row.
    const int extra = m_channelCount > kFirstGrid ? kRowHeight : 0;
    m_OKBtn->setGeometry(420, 150 + extra, 75, 23);
    m_CancelBtn->setGeometry(510, 150 + extra, 75, 23);
    // A fixed size of 182 pixels high, or 222 when the extra row is added, so the user cannot
    // resize the dialog.
    setFixedSize(kWidth, kHeight + extra);
}

void QSysCnfChannelSel::setTitleText(QString text)
{
    m_lblTextTitle->setText(text);
}

void QSysCnfChannelSel::setChannelCount(int count, int currentIndex)
{
    // Worked example: -3 gives 0 and 80 gives 64.
    m_channelCount = qBound(0, count, int(kBoxes));
    for (int i = 0; i < kBoxes; ++i) {
        m_channelChkBoxes[i]->setVisible(i < m_channelCount);
        m_channelLabels[i]->setVisible(i < m_channelCount);
        // setChecked emits no clicked, so preparing an opening sends no channelWanted. An index
        // outside 0..63 ticks no box.
        m_channelChkBoxes[i]->setChecked(i == currentIndex);
    }
    m_chkBoxChannl_All->setChecked(false);
    layoutGrid();
}

void QSysCnfChannelSel::requestChannel(int index)
{
    // Under CopyNone a ticked box only changes on screen.
    if (m_copyType != CopyNone)
        emit channelWanted(index);
}

void QSysCnfChannelSel::onChannlAllChkBoxClicked()
{
    // Read after the click, so this is the new state.
    const bool on = m_chkBoxChannl_All->isChecked();
    // One request covers all channels instead of one per box; clearing "All" sends nothing.
    if (on)
        requestChannel(NvrChannelText::kAllChannels);
    // Boxes beyond the count are hidden and keep whatever state they had.
    for (int i = 0; i < m_channelCount; ++i)
        m_channelChkBoxes[i]->setChecked(on);
}

void QSysCnfChannelSel::onChannlChkBoxClicked(int index)
{
    // The lambdas only pass 0..63; this guards against any other caller.
    if (index < 0 || index >= kBoxes)
        return;
    // Channel 1 is asked for too, in every copy type: OK marks only
    // channels whose block has been read.
    if (m_channelChkBoxes[index]->isChecked())
        requestChannel(index);
    int checked = 0;
    for (int i = 0; i < m_channelCount; ++i)
        checked += m_channelChkBoxes[i]->isChecked() ? 1 : 0;
    // Worked example: with 4 channels and 3 ticked, "All" is cleared; ticking the fourth ticks it.
    // With a count of 0, "All" is ticked.
    m_chkBoxChannl_All->setChecked(checked == m_channelCount);
}

void QSysCnfChannelSel::onbtnOkClicked()
{
    // Only read records are marked, so there is nothing to wait for here.
    if (m_copyType != CopyNone) {
        // Zero-based box indexes, in ascending order; hidden boxes are never included.
        QVector<int> ticked;
        for (int i = 0; i < m_channelCount; ++i) {
            if (m_channelChkBoxes[i]->isChecked())
                ticked << i;
        }
        // Emitted before the close, while the boxes still show the choice.
        emit channelsChosen(m_copyType, ticked);
    }
    close();
}

void QSysCnfChannelSel::onbtnCancleClicked()
{
    // Under CopyNone, Cancel only rejects.
    if (m_copyType != CopyNone)
        emit choiceCancelled();
    reject();
}

void QSysCnfChannelSel::onbtnCloseclicked()
{
    // The close button emits none of the signals.
    reject();
    close();
}
