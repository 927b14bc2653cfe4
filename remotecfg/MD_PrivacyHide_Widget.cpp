/*
 * Runs the privacy-mask page. initUI lays out a hint label and two buttons above a preview view,
 * then starts a timer that repaints the playing preview and enables Save and Clear only while
 * canSave holds. onRefreshUI copies the 16 stored main-stream values into m_areaValues, and
 * drawStoredAreas, run on EVENT_MASK_AREAS_LOADED, turns them into renderer text and hands it to
 * the view. Save reads the view's rectangles back as text, adds stored masks too small to draw
 * through savedValues, and sends maskText; Clear sends maskText of all zeros. A restored preview
 * or an accepted save (reloadAfterSave) requests the media block again.
 */
#include "remotecfg/MD_PrivacyHide_Widget.h"

#include "common/KorvaneEvent.h"
#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "media/RegionEditor.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

// The loops in this file treat the values as four areas of four (x, y, width, height) and index
// kMaskAttributes by value, so both depend on this count.
static_assert(MD_PrivacyHide_Widget::kValueCount == 16, "one value per mask attribute");

MD_PrivacyHide_Widget::MD_PrivacyHide_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_PrivacyHide_Widget::~MD_PrivacyHide_Widget()
{
    // The view leaves its stream while the record it plays from exists.
    stopPreview();
    // The view has this widget as its Qt parent. Deleting it here, after stopPreview, removes it
    // before QWidget's own child cleanup would.
    delete m_videoView;
    m_videoView = nullptr;
}

void MD_PrivacyHide_Widget::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

int MD_PrivacyHide_Widget::setDevCapability(const DevCapability *dev)
{
    // A null capability returns -1 and leaves the running preview and the stored capability
    // untouched.
    if (!dev)
        return -1;
    // stopVideo is given m_devCapability, so the preview is stopped with the old capability before
    // copyCapability replaces it.
    stopPreview();
    return copyCapability(dev, m_devCapability);
}

void MD_PrivacyHide_Widget::initUI()
{
    m_grpButtons = new QGroupBox(this);
    m_grpButtons->setStyleSheet(QStringLiteral("QGroupBox {border:none;}"));
    auto *buttonsColumn = new QVBoxLayout(m_grpButtons);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    m_lblHint = new QLabel(m_grpButtons);
    m_lblHint->setAlignment(Qt::AlignCenter);
    m_lblHint->setObjectName(QStringLiteral("hint"));
    m_btnClear = makeSkinButton(m_grpButtons, tr("Clear"));
    m_btnSave = makeSkinButton(m_grpButtons, tr("Save"));
    m_btnClear->setObjectName(QStringLiteral("clear"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    grid->addWidget(m_lblHint, 0, 0);
    grid->addWidget(m_btnClear, 0, 1);
    grid->addWidget(m_btnSave, 0, 2);
    buttonsColumn->addLayout(grid);
    connect(m_btnClear, &QPushButton::clicked, this, &MD_PrivacyHide_Widget::onClearBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_PrivacyHide_Widget::onSaveBtnClicked);

    m_grpVideo = new QGroupBox(this);
    auto *videoRow = new QHBoxLayout(m_grpVideo);
    m_videoView = new NDX_VideoView_RmCfg(this);
    m_videoView->setObjectName(QStringLiteral("maskView"));
    videoRow->addWidget(m_videoView);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grpButtons, 20);
    layout->addWidget(m_grpVideo, 200);
    layout->addWidget(new QLabel(this), 20);
    // Save and Clear follow the preview (each repaint tick); until it shows
    // a picture they are off.
    m_btnSave->setEnabled(false);
    m_btnClear->setEnabled(false);
    // The 20 ms timer repaints the preview and re-evaluates canSave. timerEvent passes any other
    // timer id to the base class.
    m_timerId = startTimer(20);
    m_uiBuilt = true;
}

void MD_PrivacyHide_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const MediaConfigBlock &media = RemoteConfigData::instance()->media;
    // The loop reads 16 ints in x, y, width, height order for each area. Only the main stream's
    // masks are read, although a save writes the same values to both streams.
    const int *stored = &media.m_mArea1PosX; // the 16 main-stream values are consecutive
    for (int i = 0; i < kValueCount; ++i)
        m_areaValues[size_t(i)] = stored[i];
}

void MD_PrivacyHide_Widget::reloadAfterSave()
{
    // The old rectangles are dropped and the block requested again only while the preview is live
    // and not full screen. Otherwise nothing is reloaded.
    if (m_videoView && m_videoView->hasStream() && !m_videoView->isFullScreen()) {
        m_videoView->clearRegions();
        getRemoteConfigCmd(m_loginHandle);
    }
}

QByteArray MD_PrivacyHide_Widget::storedAreasText(const std::array<int, kValueCount> &values,
                                                  int *count)
{
    QByteArray text;
    int areas = 0;
    for (int a = 0; a < 4; ++a) {
        const int *v = &values[size_t(4 * a)];
        // An area with a negative position, or with a width or height of 0 or less, is skipped, so
        // unused all-zero slots add nothing and count is the number of areas written. Example:
        // {10,20,100,50, then twelve zeros} gives "10,20,100,50;" and a count of 1.
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0)
            continue;
        for (int i = 0; i < 4; ++i)
            // The device's numbers are cut to 7 characters, as it stores them.
            text += QByteArray::number(v[i]).left(7) + (i == 3 ? ';' : ',');
        ++areas;
    }
    // count may be null when only the text is wanted.
    if (count)
        *count = areas;
    return text;
}

std::array<int, MD_PrivacyHide_Widget::kValueCount>
MD_PrivacyHide_Widget::splitAreaText(const QByteArray &text)
{
    std::array<int, kValueCount> values{};
    size_t slot = 0;
    QByteArray token;
    // flush stores a token only when it holds text and a slot is left. Empty fields are therefore
    // skipped without using a slot: "1,,2" puts 1 and 2 in slots 0 and 1. Values past the
    // sixteenth are dropped, and text that is not a number gives 0.
    auto flush = [&] {
        if (!token.isEmpty() && slot < values.size())
            values[slot++] = token.left(7).toInt();
        token.clear();
    };
    for (char ch : text) {
        if (ch == ',' || ch == ';')
            flush();
        else
            token += ch;
    }
    // The last token has no separator after it, so it is flushed here.
    flush();
    return values;
}

QByteArray MD_PrivacyHide_Widget::maskText(const std::array<int, kValueCount> &values)
{
    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Mask");
    // The same 16 values go to MainStream and SubStream, so the sub stream's masks are always sent
    // equal to the main stream's.
    for (const char *stream : {"MainStream", "SubStream"}) {
        w.open(stream);
        for (int i = 0; i < kValueCount; ++i)
            w.attribute(kMaskAttributes[i], values[size_t(i)]);
        w.append("/>");
    }
    w.close("Mask");
    return w.text();
}

bool MD_PrivacyHide_Widget::savedValues(const QByteArray &drawn,
                                        const std::array<int, kValueCount> &stored,
                                        std::array<int, kValueCount> &out)
{
    // The drawn areas fill the first slots. used counts the leading areas with a width or height
    // above 0 and stops at the first empty one.
    out = splitAreaText(drawn);
    int used = 0;
    while (used < 4 && (out[size_t(4 * used + 2)] > 0 || out[size_t(4 * used + 3)] > 0))
        ++used;
    for (int a = 0; a < 4; ++a) {
        const int *v = &stored[size_t(4 * a)];
        // A stored area with both sides above kMinSide is one the preview can draw, so the drawn
        // text already stands for it, kept or removed by the operator. Only valid areas too small
        // to draw are carried over.
        const bool drawable = v[2] > RegionEditor::kMinSide && v[3] > RegionEditor::kMinSide;
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || drawable)
            continue;
        // Example: three drawn areas plus two small stored ones. The first small area takes slot
        // 3, the second finds used == 4, and the save is refused with out partly filled.
        if (used == 4)
            return false;
        std::copy(v, v + 4, out.begin() + 4 * used++);
    }
    return true;
}

bool MD_PrivacyHide_Widget::canSave() const
{
    // A save needs a view with a stream, not full screen, at least one frame drawn, and a region
    // editor whose scale state is not -1. Without these, the rectangles on screen are not taken as
    // the camera's masks.
    return m_videoView && m_videoView->hasStream() && !m_videoView->isFullScreen()
           && m_videoView->framePool().drawnFrames() > 0
           && m_videoView->regionEditor().scaleState() != -1;
}

void MD_PrivacyHide_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Without a picture (or in full screen) the drawn rectangles are not
    // the camera's masks: saving them would erase the camera's masks.
    if (!canSave()) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The masks can only be saved while the preview shows the picture (not full screen)."));
        return;
    }
    QByteArray regions;
    // The view writes its rectangles into regions in the "x,y,w,h;" form that splitAreaText reads.
    m_videoView->getRegionsText(&regions);
    std::array<int, kValueCount> values{};
    // m_areaValues is the last block read, so the small masks carried over are those the camera
    // had at the last refresh.
    if (!savedValues(regions, m_areaValues, values)) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The camera has masks too small to show in the preview, and a save keeps them: draw "
                   "fewer masks (four at most in all), or remove every mask with Clear."));
        return;
    }
    const QByteArray text = maskText(values);
    qCDebug(lcRemoteCfg, "MD_PrivacyHide_Widget save %d bytes", int(text.size()));
    // The cache is not updated here. An accepted answer leads to reloadAfterSave, which reads the
    // camera's masks back.
    saveConfig(CMD_SET_MASK_CONFIG, text);
}

void MD_PrivacyHide_Widget::onClearBtnClicked()
{
    if (!m_uiBuilt)
        return;
    if (!canSave()) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The masks can only be saved while the preview shows the picture (not full screen)."));
        return;
    }
    if (!askConfigQuestion(this, tr("Clear"), tr("Remove every privacy mask of the camera?")))
        return;
    // maskText({}) writes 0 for all 16 values on both streams, and storedAreasText treats all-zero
    // values as no area.
    saveConfig(CMD_SET_MASK_CONFIG, maskText({}));
}

void MD_PrivacyHide_Widget::startPreview()
{
    // Nothing starts until setDevCapability has copied a capability, and a view that is already
    // playing is left alone.
    if (m_devCapability && m_videoView && !m_videoView->isPlaying())
        m_videoView->startVideo(m_devCapability.get(), 0);
}

void MD_PrivacyHide_Widget::stopPreview()
{
    if (m_devCapability && m_videoView && m_videoView->isPlaying()) {
        qCDebug(lcRemoteCfg, "MD_PrivacyHide_Widget stopPreview");
        m_videoView->setState(true);
        m_videoView->stopVideo(m_devCapability.get(), 0);
    }
}

void MD_PrivacyHide_Widget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        RemoteCfg_Widget::timerEvent(event);
        return;
    }
    // The view is repainted from this timer, and only while it plays.
    if (m_videoView && m_videoView->isPlaying())
        m_videoView->update();
    const bool can = canSave();
    m_btnSave->setEnabled(can);
    m_btnClear->setEnabled(can);
}

void MD_PrivacyHide_Widget::showDrawHint(bool on)
{
    m_lblHint->setText(
            on ? tr("Left-click and drag to draw the occlusion area, (up to 4 areas) \nLeft-click the "
                    "selected area to cancel the area and reselect")
               : QString());
}

void MD_PrivacyHide_Widget::drawStoredAreas()
{
    if (!m_videoView)
        return;
    m_videoView->setRegionEditing(1);
    int count = 0;
    const QByteArray text = storedAreasText(m_areaValues, &count);
    // The view's regions are cleared first, so the stored areas replace whatever is drawn instead
    // of adding to it.
    m_videoView->clearRegions();
    m_videoView->setRegions(text.constData(), count);
}

void MD_PrivacyHide_Widget::customEvent(QEvent *event)
{
    // Events that arrive before initUI are ignored, because the hint label and buttons do not
    // exist yet.
    if (!m_uiBuilt)
        return;
    switch (int(event->type())) {
    case EVENT_MASK_AREAS_LOADED:
        drawStoredAreas();
        break;
    case EVENT_PREVIEW_HOVER:
        // A nonzero number in the event shows the drawing hint, and zero clears it.
        showDrawHint(static_cast<KorvaneEvent *>(event)->number() != 0);
        break;
    case EVENT_PREVIEW_RESTORED:
        // The block is requested again so the camera's masks come back into m_areaValues and onto
        // the restored preview.
        getRemoteConfigCmd(m_loginHandle);
        break;
    default:
        break;
    }
}
