/*
 * Builds the device management page. It has two QStandardItemModel tables: found devices above,
 * client devices below. Both sort on role-256 keys through the page's own header slots. Each table
 * has a check-all box that sets column 0 of every row, and a click in column 0 updates the box
 * again. Layout is done by hand with pixel geometry from the page size. Column widths grow to fit
 * the translated titles and the connection-state texts. BulkUpdate detaches both views while many
 * rows change. Device replies and status codes go to the batch dialog, and 1007-1009 events are
 * sent to the main window.
 */
#include "devmgmt/DeviceManageWidget.h"

#include "common/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "devmgmt/BatchOperationDlg.h"
#include "ui_DeviceManageWidget.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace {

void setupView(QTableView *view, QAbstractItemView::SelectionMode selection)
{
    // Both tables select whole rows, allow no editing, and stretch their last column over the
    // width that is left.
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(selection);
    view->setMouseTracking(true);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
}

// Check-all box over a table: every row's column-0 check state.
void checkAllRows(QStandardItemModel *model, Qt::CheckState state)
{
    // Rows without a column-0 item are skipped; the box's state is copied as it is.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QStandardItem *item = model->item(row, 0))
            item->setCheckState(state);
    }
}

// After a click in column 0: the box is checked when every row is.
void syncCheckAllBox(QStandardItemModel *model, const QModelIndex &index, QCheckBox *box)
{
    // Only clicks on column 0 of this model count; a click on another column leaves the box as it
    // was.
    if (!index.isValid() || index.model() != model || index.row() < 0 || index.column() != 0)
        return;
    // The box ends up unchecked at the first unchecked row; rows without an item are not counted.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (item && item->checkState() == Qt::Unchecked) {
            box->setChecked(false);
            return;
        }
    }
    box->setChecked(true);
}

} // namespace

DeviceManageWidget::DeviceManageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DeviceManageWidget>())
{
    QPalette pal = palette();
    // The palette colour is only painted because auto-fill is switched on; a child QWidget does
    // not fill its background otherwise.
    pal.setColor(QPalette::All, QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);
    ui->setupUi(this);
    // This must run after setupUi, because setupTables puts its models on the views that setupUi
    // creates.
    setupTables();
    // Both are made once as children and reused; showHint only changes the box's title and text.
    m_hintBox = new QNvrWebMessageBox(this);
    m_batchDlg = new BatchOperationDlg(this);
    // The answers to the batch dialog's firmware and configuration files.
    replyroute::claim(
            this,
            replyroute::kAnyHandle,
            {CMD_CONFIG_FILE_UPLOAD, CMD_UPGRADE_CHECK, CMD_NVR_UPGRADE_CHECK},
            [this](const DeviceMessageRecord &reply) { m_batchDlg->onDeviceReply(&reply); });
    m_searchTimer = new QTimer(this);

    connect(m_searchTimer, SIGNAL(timeout()), this, SLOT(OnDevSearchTimer()));
    connect(ui->m_SearchDevBtn, SIGNAL(clicked()), this, SLOT(onSearchDevBtnClicked()));
    connect(ui->m_ModifyIPBtn, SIGNAL(clicked()), this, SLOT(onModifyIPBtnClicked()));
    connect(ui->m_ModifyAllIPBtn, SIGNAL(clicked()), this, SLOT(onModifyAllIPBtnClicked()));
    connect(ui->m_AddDevToClientBtn, SIGNAL(clicked()), this, SLOT(onAddDevToClientBtnClicked()));
    connect(ui->m_OpenAllNetBtn, SIGNAL(clicked()), this, SLOT(onOpenAllNetBtnClicked()));
    connect(ui->m_CloseAllNetBtn, SIGNAL(clicked()), this, SLOT(onCloseAllNetBtnClicked()));
    connect(ui->m_RestoreBtn, SIGNAL(clicked()), this, SLOT(onRestoreBtnClicked()));
    // Header clicks go to the page's own sort slots, which order the rows by the role-256 keys.
    connect(ui->m_SearchDevTableView->horizontalHeader(),
            SIGNAL(sectionClicked(int)),
            this,
            SLOT(onSearchDevTableViewSort(int)));
    connect(ui->m_SearchAllChkBox, SIGNAL(clicked()), this, SLOT(SearchAllChkBoxStateChanged()));
    connect(ui->m_SearchDevTableView,
            SIGNAL(clicked(const QModelIndex &)),
            this,
            SLOT(SearchViewTableItemClicked(QModelIndex)));
    connect(ui->m_SearchDevTableView,
            SIGNAL(doubleClicked(const QModelIndex &)),
            this,
            SLOT(SearchDevTableViewDoubleClicked(QModelIndex)));
    connect(ui->m_DelDevBtn, SIGNAL(clicked()), this, SLOT(onDelDevBtnClicked()));
    connect(ui->m_AddDevBtn, SIGNAL(clicked()), this, SLOT(onAddDevBtnClicked()));
    connect(ui->m_EditDevBtn, SIGNAL(clicked()), this, SLOT(onEditDevBtnClicked()));
    connect(ui->m_BatchUpgradeBtn, SIGNAL(clicked()), this, SLOT(onBatchUpgradeBtnClicked()));
    connect(ui->m_AddDevTableView->horizontalHeader(),
            SIGNAL(sectionClicked(int)),
            this,
            SLOT(onAddDevTableViewSort(int)));
    connect(ui->m_AddAllChkBox, SIGNAL(clicked()), this, SLOT(AddAllChkBoxStateChanged()));
    connect(ui->m_AddDevTableView,
            SIGNAL(clicked(const QModelIndex &)),
            this,
            SLOT(AddViewTableItemClicked(QModelIndex)));

    // Fills the lower table at construction, which needs the models from setupTables.
    reloadAddedDevices();
    ui->m_UpLoadConfigBtn->hide();
}

DeviceManageWidget::~DeviceManageWidget()
{
    // Ends the claim made in the constructor, whose handler uses this page and its batch dialog.
    replyroute::release(this);
    // Clearing the table also frees the per-row record copies that role 257 points into.
    clearSearchTable();
}

void DeviceManageWidget::setupTables()
{
    m_searchModel = new QStandardItemModel(0, SearchColumnCount, this);
    m_searchModel->setHorizontalHeaderLabels({tr("IP"),
                                              tr("Device Type"),
                                              tr("Device SN"),
                                              tr("Cloud ID"),
                                              tr("Full Netcom"),
                                              tr("Channel Name"),
                                              tr("File System Version")});
    // With role 256 as the sort role, rows sort by their keys rather than by the shown text; for
    // example, addresses sort as numbers.
    m_searchModel->setSortRole(kSortRole);
    ui->m_SearchDevTableView->setModel(m_searchModel);
    setupView(ui->m_SearchDevTableView, QAbstractItemView::SingleSelection);

    m_addedModel = new QStandardItemModel(0, AddedColumnCount, this);
    m_addedModel->setHorizontalHeaderLabels({tr("Device Names"),
                                             tr("IP"),
                                             tr("Device SN"),
                                             tr("Device Type"),
                                             tr("Connect State"),
                                             tr("File System Version")});
    m_addedModel->setSortRole(kSortRole);
    ui->m_AddDevTableView->setModel(m_addedModel);
    setupView(ui->m_AddDevTableView, QAbstractItemView::ExtendedSelection);
}

void DeviceManageWidget::layoutWidgets()
{
    const int w = width();
    const int h = height();
    // Worked example, h = 600: half is 300. The searched table spans y 64 to 290. The lower title
    // sits at 300, its buttons at 327, and its table at 359 with height 231. That leaves a 10 px
    // margin at the bottom.
    const int half = h / 2;
    ui->m_lblSearchTitle->setGeometry(20, 5, 120, 22);
    ui->m_lbSearchDevNum->setGeometry(145, 5, 120, 22);
    QPushButton *searchRow[] = {ui->m_SearchDevBtn,
                                ui->m_AddDevToClientBtn,
                                ui->m_ModifyIPBtn,
                                ui->m_ModifyAllIPBtn,
                                ui->m_OpenAllNetBtn,
                                ui->m_CloseAllNetBtn,
                                ui->m_RestoreBtn};
    // A button is wider than 120 px only where its text needs it.
    const auto placeRow = [](QPushButton *const *buttons, int count, int y) {
        // The first button starts at x 20, with 5 px between buttons. Example: a text 130 px wide
        // gives a 146 px button, so the next one starts at 171.
        int x = 20;
        for (int i = 0; i < count; ++i) {
            const int w = qMax(
                    120, buttons[i]->fontMetrics().horizontalAdvance(buttons[i]->text()) + 16);
            buttons[i]->setGeometry(x, y, w, 30);
            x += w + 5;
        }
    };
    placeRow(searchRow, 7, 32);
    ui->m_SearchDevTableView->setGeometry(20, 64, w - 40, half - 74);
    // The box sits over the top-left corner of the table, in its column-0 header area. Every
    // layout pass sets it back to unchecked. setChecked does not emit clicked, so the rows keep
    // their check states.
    ui->m_SearchAllChkBox->setGeometry(25, 69, 20, 15);
    ui->m_SearchAllChkBox->setChecked(false);

    ui->m_lblAddTitle->setGeometry(20, half, 120, 22);
    QPushButton *addedRow[]
            = {ui->m_AddDevBtn, ui->m_DelDevBtn, ui->m_EditDevBtn, ui->m_BatchUpgradeBtn};
    placeRow(addedRow, 4, half + 27);
    // This button keeps a fixed x of 520, whatever widths the buttons in its row have.
    ui->m_UpLoadConfigBtn->setGeometry(520, half + 27, 140, 30);
    ui->m_AddDevTableView->setGeometry(20, half + 59, w - 40, h - half - 69);
    ui->m_AddAllChkBox->setGeometry(25, half + 64, 20, 15);
    ui->m_AddAllChkBox->setChecked(false);

    // The buttons keep their width; a longer translation gets a smaller font.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->m_lblSearchTitle), static_cast<QWidget *>(ui->m_lblAddTitle)})
        TextFit::fit(widget);
    for (QPushButton *button : searchRow)
        TextFit::fit(button);
    for (QPushButton *button : addedRow)
        TextFit::fit(button);
    TextFit::fit(ui->m_UpLoadConfigBtn);

    // This runs after the texts are fitted, because the header size hints below depend on the
    // titles in the current language.
    setColumnWidths();
}

void DeviceManageWidget::setColumnWidths()
{
    // A column is at least as wide as its title in the current language.
    const auto setWidth = [](QTableView *view, int column, int width) {
        view->setColumnWidth(column,
                             qMax(width, view->horizontalHeader()->sectionSizeHint(column)));
    };
    // Searched columns 0-5 get these minimum widths; column 6 is the last one and stretches. On
    // the lower table, columns 0-4 get 150 and column 5 stretches.
    const int searchWidths[] = {150, 100, 150, 100, 100, 300};
    for (int c = 0; c < 6; ++c)
        setWidth(ui->m_SearchDevTableView, c, searchWidths[c]);
    for (int c = 0; c < 5; ++c)
        setWidth(ui->m_AddDevTableView, c, 150);
    // The connection state shows whole in every state (the last column takes
    // what is left over): each text measured as the table's cells measure
    // theirs, and the grid line the cell paints beside.
    QTableView *added = ui->m_AddDevTableView;
    QStyleOptionViewItem option;
    // The option is set up the way the view sets up its cells: widget state and font, and a
    // display feature only, so only the text is measured.
    option.initFrom(added);
    option.font = added->font();
    option.features = QStyleOptionViewItem::HasDisplay;
    const int grid = added->showGrid() ? 1 : 0;
    // The width starts from what was set above, so the state column can only grow.
    int stateWidth = added->columnWidth(AddedState);
    for (DeviceState state :
         {DeviceState::Online, DeviceState::Offline, DeviceState::LoginRefused}) {
        option.text = connectStateText(state);
        // The style's size for a view item holding that text; the widest of the three states wins.
        const QSize cell = added->style()->sizeFromContents(
                QStyle::CT_ItemViewItem, &option, QSize(), added);
        stateWidth = qMax(stateWidth, cell.width() + grid);
    }
    added->setColumnWidth(AddedState, stateWidth);
}

DeviceManageWidget::BulkUpdate::BulkUpdate(DeviceManageWidget *page, int rows)
    : m_page(page)
{
    // Many rows at once: the views follow once at the end instead of per row.
    if (rows < kBulkRows)
        return;
    m_detached = true;
    // Both views are detached, whichever table is changing.
    for (QTableView *view : {m_page->ui->m_SearchDevTableView, m_page->ui->m_AddDevTableView}) {
        QItemSelectionModel *selection = view->selectionModel();
        // Without a model the view does no per-row work while rows are added or removed.
        view->setModel(nullptr);
        delete selection; // a view does not delete the selection model it replaces
    }
}

DeviceManageWidget::BulkUpdate::~BulkUpdate()
{
    if (!m_detached)
        return;
    QTableView *views[] = {m_page->ui->m_SearchDevTableView, m_page->ui->m_AddDevTableView};
    QStandardItemModel *models[] = {m_page->m_searchModel, m_page->m_addedModel};
    for (int i = 0; i < 2; ++i) {
        QHeaderView *header = views[i]->horizontalHeader();
        // The sort indicator is read before the model is set back and restored after, so the
        // header shows the same column and direction as before.
        const bool shown = header->isSortIndicatorShown();
        const int section = header->sortIndicatorSection();
        const Qt::SortOrder order = header->sortIndicatorOrder();
        views[i]->setModel(models[i]);
        header->setSortIndicatorShown(shown);
        header->setSortIndicator(section, order);
    }
    // Widths are set again after the models return to their views.
    m_page->setColumnWidths();
}

void DeviceManageWidget::showHint(const QString &text)
{
    // The box is shown without blocking, so a second hint replaces the text of one still open.
    m_hintBox->setTitle(tr("Hint"));
    m_hintBox->setMessage(text);
    m_hintBox->show();
}

void DeviceManageWidget::tellSelectDeviceFirst()
{
    showHint(tr("Select a device first"));
}

// The event comes in as an rvalue and lives for this call. sendEvent delivers it synchronously, so
// the main window has handled it before this returns. With no receiver nothing is sent.
bool DeviceManageWidget::sendToMainWindow(KorvaneEvent &&event)
{
    QObject *receiver = eventReceiver();
    if (!receiver)
        return false;
    QCoreApplication::sendEvent(receiver, &event);
    return true;
}

void DeviceManageWidget::SearchAllChkBoxStateChanged()
{
    // This slot is tied to clicked, which only user clicks emit, so the setChecked calls in this
    // file never reach it.
    checkAllRows(m_searchModel, ui->m_SearchAllChkBox->checkState());
}

void DeviceManageWidget::SearchViewTableItemClicked(QModelIndex IndexSel)
{
    // Clicks on an index from another model are ignored.
    if (!IndexSel.isValid() || IndexSel.model() != m_searchModel)
        return;
    ui->m_SearchDevTableView->selectRow(IndexSel.row());
    syncCheckAllBox(m_searchModel, IndexSel, ui->m_SearchAllChkBox);
}

void DeviceManageWidget::AddAllChkBoxStateChanged()
{
    checkAllRows(m_addedModel, ui->m_AddAllChkBox->checkState());
}

void DeviceManageWidget::AddViewTableItemClicked(QModelIndex IndexSel)
{
    if (!IndexSel.isValid() || IndexSel.model() != m_addedModel)
        return;
    ui->m_AddDevTableView->selectRow(IndexSel.row());
    syncCheckAllBox(m_addedModel, IndexSel, ui->m_AddAllChkBox);
}

void DeviceManageWidget::onDeviceStatus(DeviceStatusRecord *record)
{
    // The batch dialog gets its replies through the reply route claimed in the constructor; status
    // codes arrive here.
    m_batchDlg->onDeviceStatus(record);
}
