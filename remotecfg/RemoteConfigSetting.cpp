// The dialog's set-up, tree, page selection, closing and window handling.
// The page table is in RemoteConfigSetting_Pages.cpp, the reply handling in
// RemoteConfigSetting_Replies.cpp, the waits in RemoteConfigSetting_Waits.cpp.
#include "remotecfg/RemoteConfigSetting.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapabilityMap.h"
#include "device/CallbackRecords.h"
#include "device/ReplyRoute.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/RemoteCfg_Widget.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"
#include "widgets/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Only page items carry this role; branch items have no value, which is how selectPageAt tells
// them apart.
constexpr int kPageIdRole = Qt::UserRole + 1;

struct Category
{
    int firstId;
    const char *title;
};

// The tree's branches in their order, each holding the ids from firstId to
// firstId + 99.
const Category kCategories[] = {
        {100, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Network Setup")},
        {300, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Media Setup")},
        {200, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Alarm Setup")},
        {500, QT_TRANSLATE_NOOP("RemoteConfigSetting", "System Setup")},
};

} // namespace

// Without a table argument, the program's own page table is used.
RemoteConfigSetting::RemoteConfigSetting(QWidget *parent,
                                         int loginHandle,
                                         const RemoteConfigTables *tables)
    : RemoteConfigDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_tables(tables ? tables : &remoteConfigTables())
{
    // Each wait has its own single-shot timer, armed when that wait starts.
    for (QTimer *timer : {&m_getTimer, &m_saveTimer, &m_restartTimer})
        timer->setSingleShot(true);
    connect(&m_getTimer, &QTimer::timeout, this, &RemoteConfigSetting::onRequestTimeout);
    connect(&m_saveTimer, &QTimer::timeout, this, &RemoteConfigSetting::onSaveTimeout);
    connect(&m_restartTimer, &QTimer::timeout, this, [this] {
        endNetworkRestart(RestartEnd::TimedOut);
    });
}

RemoteConfigSetting::~RemoteConfigSetting()
{
    qCDebug(lcRemoteCfg, "~RemoteConfigSetting()");
    // The waits are cancelled first so that no timer fires while the pages are being deleted.
    cancelWaits();
    // The maps and the current page are cleared before deletion so that nothing can reach a page
    // while it is being deleted; pages that were built but not offered are deleted too.
    const QList<RemoteCfg_Widget *> pages = m_builtPages.values();
    m_pageMap.clear();
    m_builtPages.clear();
    m_currentPage = nullptr;
    qDeleteAll(pages);
    delete m_waitPage;
    m_waitPage = nullptr;
}

void RemoteConfigSetting::initDevice(int loginHandle)
{
    // Calling again with the same handle rebuilds and re-requests nothing.
    if (loginHandle == m_loginHandle)
        return;
    cancelWaits();
    m_loginHandle = loginHandle;
    // The device's replies come to the dialog from now until it goes.
    if (loginHandle >= 0) {
        // From now on the dialog receives this device's replies; a negative handle releases the
        // route instead.
        replyroute::claim(this, loginHandle, {}, [this](const DeviceMessageRecord &reply) {
            onRemoteConfigReply(reply.loginHandle, reply.text(), reply.type);
        });
    } else {
        replyroute::release(this);
    }
    // The capability snapshot is taken before the pages are built, because the page factories
    // receive its address and the offered tests read it.
    m_devCapability = DevCapabilityMap::instance()->value(loginHandle);
    if (!m_mainLayout)
        m_mainLayout = new QVBoxLayout;
    buildTitleBar();
    if (!m_connected) {
        connect(m_tree, &QTreeView::clicked, this, &RemoteConfigSetting::onTreeViewTreeClicked);
        connect(m_closeButton, &QPushButton::clicked, this, &RemoteConfigSetting::onCloseBtnClick);
        m_connected = true;
    }
    if (!m_titleLayoutBuilt) {
        m_titleLayout = new QHBoxLayout;
        m_titleLayout->addStretch();
        m_titleLayout->addWidget(m_titleLabel);
        m_titleLayout->addStretch();
        m_titleLayout->addWidget(m_closeButton);
        m_titleLayout->setSpacing(20);
        m_titleLayout->setContentsMargins(10, 10, 10, 10);
        m_titleLayoutBuilt = true;
    }
    // The panels are sized from the current geometry: a 1000x600 dialog gives a 200x600 left panel
    // and a 200x580 tree.
    m_width = geometry().width();
    m_height = geometry().height();
    if (!m_sizesFixed) {
        m_leftPanel->setFixedSize(m_width / 5, m_height);
        m_tree->setFixedSize(m_width / 5, m_height - 20);
        m_model->setHorizontalHeaderLabels({QString()});
        m_tree->header()->hide();
        m_treeRowLayout = new QHBoxLayout;
        m_treeRowLayout->addWidget(m_tree);
        m_leftLayout = new QVBoxLayout;
        m_leftLayout->addLayout(m_treeRowLayout);
        m_leftLayout->addStretch();
        m_leftLayout->setSpacing(8);
        m_leftLayout->setContentsMargins(0, 0, 0, 0);
        m_leftPanel->setLayout(m_leftLayout);
        m_sizesFixed = true;
    }
    createPages();
    buildTree();
    if (!m_bodyLayout) {
        m_bodyLayout = new QHBoxLayout;
        m_bodyLayout->addWidget(m_leftPanel);
        m_bodyLayout->addWidget(m_stack);
        m_bodyLayout->addStretch();
        m_mainLayout->addLayout(m_titleLayout);
        m_mainLayout->addLayout(m_bodyLayout);
        m_mainLayout->addStretch();
        m_mainLayout->setSpacing(10);
        m_mainLayout->setContentsMargins(10, 0, 0, 0);
        setLayout(m_mainLayout);
    }
    requestFirstPage();
}

void RemoteConfigSetting::buildTitleBar()
{
    if (m_titleBarBuilt)
        return;
    m_leftPanel = new QWidget(this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("configTree"));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(m_tree);
    m_stack = new QStackedWidget(this);
    m_titleLabel = new QLabel(tr("Remote Config"), this);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #ffffff;")); // on the dark title band
    m_closeButton = new PushButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setSkinImage(configSkinPath(QStringLiteral("mw_close")));
    m_closeButton->setToolTip(tr("Close"));
    m_categoryIcon.addFile(configSkinPath(QStringLiteral("master.png")));
    m_pageIcon.addFile(configSkinPath(QStringLiteral("sub.png")));
    m_titleBarBuilt = true;
}

void RemoteConfigSetting::createPages()
{
    if (!m_pagesBuilt) {
        // The stack takes the remaining four fifths less 20: 780x650 for a 1000x600 dialog.
        m_stack->setFixedSize((m_width / 5) * 4 - 20, m_height + 50);
        for (const RemoteConfigPageRow &row : m_tables->pages) {
            // Ids that are already built and rows without a factory are skipped; a factory that
            // returns null leaves the id out altogether.
            if (m_builtPages.contains(row.id) || !row.create)
                continue;
            RemoteCfg_Widget *page = row.create(this, &m_devCapability);
            if (!page)
                continue;
            page->m_title = tr(row.title);
            page->hide();
            m_builtPages.insert(row.id, page);
            if (row.created)
                row.created(this, page);
        }
        // The wait page is made once and added to the stack after every offered page.
        if (!m_waitPage) {
            m_waitPage = new NDX_Wait_Widge(this);
            m_waitPage->hide();
        }
        offerPages();
        m_pagesBuilt = true;
    }
}

void RemoteConfigSetting::offerPages()
{
    for (const RemoteConfigPageRow &row : m_tables->pages) {
        RemoteCfg_Widget *page = m_builtPages.value(row.id);
        // A page whose offered test fails stays built, and still gets stopPreview and
        // dialogClosed, but is not added to the stack or the tree.
        if (!page || (row.offered && !row.offered(m_devCapability)))
            continue;
        m_stack->addWidget(page);
        m_pageMap.insert(row.id, page);
        // Only offered pages with ids 200 to 299 are counted.
        if (row.id >= 200 && row.id < 300)
            ++m_alarmPageCount;
    }
    m_stack->addWidget(m_waitPage);
}

void RemoteConfigSetting::buildTree()
{
    if (m_treeBuilt)
        return;
    // Branches follow the order of kCategories, not id order, so Media Setup comes before Alarm
    // Setup; an id such as 305 falls into Media Setup.
    for (const Category &category : kCategories) {
        QList<QStandardItem *> children;
        for (auto it = m_pageMap.cbegin(); it != m_pageMap.cend(); ++it) {
            if (it.key() < category.firstId || it.key() >= category.firstId + 100)
                continue;
            auto *item = new QStandardItem(m_pageIcon, it.value()->m_title);
            item->setEditable(false);
            item->setData(it.key(), kPageIdRole);
            children << item;
        }
        // A branch without pages is left out (alarm pages depend on the
        // device; the other branches on what this build holds).
        if (children.isEmpty())
            continue;
        auto *branch = new QStandardItem(m_categoryIcon, tr(category.title));
        branch->setEditable(false);
        branch->appendRows(children);
        m_model->appendRow(branch);
    }
    m_tree->setModel(m_model);
    m_treeBuilt = true;
}

void RemoteConfigSetting::requestFirstPage()
{
    // Page 100 is requested first. Without it, the wait page is shown and nothing is requested.
    RemoteCfg_Widget *status = m_pageMap.value(100);
    m_currentPage = status;
    if (m_waitPage)
        m_waitPage->setText(tr("Get System Config Information..."));
    // The wait is begun before the request so that a request refused at once finds a wait to end.
    if (status)
        beginRequestWait(status);
    else if (m_waitPage)
        m_stack->setCurrentWidget(m_waitPage);
    if (status)
        status->getRemoteConfigCmd(m_loginHandle);
}

const RemoteConfigPageRow *RemoteConfigSetting::pageRow(int id) const
{
    // Returns null for an id that no row has.
    for (const RemoteConfigPageRow &row : m_tables->pages)
        if (row.id == id)
            return &row;
    return nullptr;
}

int RemoteConfigSetting::pageIdOf(const RemoteCfg_Widget *page) const
{
    for (auto it = m_builtPages.cbegin(); it != m_builtPages.cend(); ++it)
        if (it.value() == page)
            return it.key();
    // 0 means the page is not among the built pages.
    return 0;
}

QModelIndex RemoteConfigSetting::indexOfPage(int id) const
{
    if (!m_model)
        return QModelIndex();
    // Searches two levels only: branches and their pages.
    for (int branch = 0; branch < m_model->rowCount(); ++branch) {
        const QModelIndex parent = m_model->index(branch, 0);
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (index.data(kPageIdRole).toInt() == id)
                return index;
        }
    }
    return QModelIndex();
}

bool RemoteConfigSetting::selectPage(int id)
{
    const QModelIndex index = indexOfPage(id);
    if (!index.isValid())
        return false;
    m_tree->setCurrentIndex(index);
    // Emitting clicked sends the selection down the same path as a click by the operator.
    emit m_tree->clicked(index);
    return true;
}

void RemoteConfigSetting::onTreeViewTreeClicked(QModelIndex index)
{
    selectPageAt(index);
}

void RemoteConfigSetting::selectPageAt(const QModelIndex &index)
{
    const QVariant data = index.data(kPageIdRole);
    if (!data.isValid())
        return; // a branch
    const int id = data.toInt();
    RemoteCfg_Widget *page = m_pageMap.value(id);
    // Selecting the current page again neither re-requests nor resets it.
    if (!page || page == m_currentPage)
        return;
    for (RemoteCfg_Widget *other : qAsConst(m_builtPages))
        if (other != page)
            other->stopPreview();
    const RemoteConfigPageRow *row = pageRow(id);
    const unsigned flags = row ? row->flags : 0;
    // The capability record is handed over only to rows that carry this flag.
    if (flags & RemoteConfigPageRow::HandCapability)
        page->setDevCapability(&m_devCapability);
    m_currentPage = page;
    // A page shown at once drops any pending get wait; every other page stays behind the wait page
    // until its reply arrives.
    if (flags & RemoteConfigPageRow::ShownAtOnce) {
        m_getPending = false;
        m_getTimer.stop();
        m_waitShown = WaitShown::None;
        m_stack->setCurrentWidget(page);
    } else {
        m_waitPage->setText(tr("Get System Config Information..."));
        beginRequestWait(page);
    }
    // The request goes out after the wait is set up, for the same reason as in requestFirstPage.
    page->getRemoteConfigCmd(m_loginHandle);
}

void RemoteConfigSetting::onCloseBtnClick()
{
    for (RemoteCfg_Widget *page : qAsConst(m_builtPages))
        page->stopPreview();
    if (m_tree)
        m_tree->collapseAll();
    // After this hint, cancelWaits drops the pending save or restart, so its answer is not
    // reported.
    if (m_save.page || m_restart.page)
        showConfigMessage(this, tr("Hint"), tr("The device has not answered yet."));
    cancelWaits();
    // Each built page gets dialogClosed, including pages that were not offered.
    for (RemoteCfg_Widget *page : qAsConst(m_builtPages))
        page->dialogClosed();
    close();
}

void RemoteConfigSetting::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // the dialog closes only through its close button
    default:
        QDialog::keyPressEvent(event);
    }
}

void RemoteConfigSetting::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    // The offset is recorded on any button but applied only while the left button drags. For
    // example, a window at (100,50) clicked at (130,60) gives an offset of (30,10); moving the
    // cursor to (400,300) puts the window at (370,290).
    m_dragX = event->globalPos().x() - pos().x();
    m_dragY = event->globalPos().y() - pos().y();
}

void RemoteConfigSetting::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos().x() - m_dragX, event->globalPos().y() - m_dragY);
}

void RemoteConfigSetting::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
}

void RemoteConfigSetting::showEvent(QShowEvent *event)
{
    RemoteConfigDialog::showEvent(event);
    // The base handling runs first; then the shown position is kept.
    keepShownPosition(this);
}

void RemoteConfigSetting::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QColor(239, 239, 239));
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    // The top 37 pixels are the title band image that the white title text sits on; the rest is
    // filled grey.
    painter.drawPixmap(QRect(0, 0, width(), 37),
                       QPixmap(configSkinPath(QStringLiteral("drop_title.png"))));
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 37, width(), height()), QColor(239, 239, 239));
}
