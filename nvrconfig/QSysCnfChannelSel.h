// The channel copy selector of the stream and preview pages: one box per
// recorder channel and an "All" box. Ticking a box asks the opening page
// (channelWanted) to ask the recorder for that channel's block; OK hands the
// ticked channels to the page (channelsChosen), which marks those whose
// block it has read (only those can be copied without writing zeros);
// Cancel makes the page clear its records (choiceCancelled); the close
// button only hides.
// Nothing is sent or saved here. The grid holds up to 64 channels, the
// registry's most: the first 36 stand where they always did, later ones
// continue the rows and the dialog grows by one row. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <QVector>

class QCheckBox;
class QLabel;
class QPushButton;

class QSysCnfChannelSel : public DropShadowWidget
{
    Q_OBJECT
public:
    // What OK marks, by the button that opened the selector.
    enum CopyType {
        CopyNone = 0,
        CopyChannelName = 1,
        CopyPreview = 2,
        CopyStream = 3,
        CopyLock = 4
    };
    static constexpr int kBoxes = 64;

    explicit QSysCnfChannelSel(QWidget *parentPage);
    ~QSysCnfChannelSel() override;

    void setCopyType(int type) { m_copyType = type; }
    int copyType() const { return m_copyType; }
    void setTitleText(QString text);
    // Shows the selector in front of the settings dialog, active and modal
    // to it: the dialog cannot be brought over it, nor Apply pressed, until
    // it is closed.
    void showOverDialog();
    // Prepares an opening: boxes 1..count shown (count held to the grid),
    // the box of the current index ticked, All cleared. Sends nothing.
    void setChannelCount(int count, int currentIndex);
    int channelCount() const { return m_channelCount; }

    QCheckBox *channelBox(int index) const { return m_channelChkBoxes.value(index); }
    QLabel *channelLabel(int index) const { return m_channelLabels.value(index); }
    QCheckBox *allBox() const { return m_chkBoxChannl_All; }
    QPushButton *okButton() const { return m_OKBtn; }
    QPushButton *cancelButton() const { return m_CancelBtn; }
    QPushButton *closeButton() const { return m_btnClose; }
    QLabel *titleLabel() const { return m_lblTextTitle; }

signals:
    // A channel's block is wanted (255: all).
    void channelWanted(int index);
    // OK: the ticked channel indexes, for the copy type.
    void channelsChosen(int copyType, const QVector<int> &ticked);
    // Cancel: the page's records go back to unread and unmarked.
    void choiceCancelled();

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();
    void onChannlAllChkBoxClicked();
    void onChannlChkBoxClicked(int index);

private:
    void layoutGrid();
    // Asks the page for a channel's block (255: all).
    void requestChannel(int index);

    QVector<QCheckBox *> m_channelChkBoxes; // children; index 0 is channel 1
    QVector<QLabel *> m_channelLabels;      // children
    int m_channelCount = 0;
    int m_copyType = CopyNone;

    QPushButton *m_btnClose = nullptr;
    QLabel *m_lblTextTitle = nullptr;
    QLabel *m_labelChannelInfo = nullptr;
    QLabel *m_labelStatus = nullptr;
    QLabel *m_labelChannelAll = nullptr;
    QCheckBox *m_chkBoxChannl_All = nullptr;
    QPushButton *m_OKBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
};
