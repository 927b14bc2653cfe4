/*
 * Edits the timed recording element of the cached record block, including its list of weekly
 * recording spans. m_timeList holds the spans as "day;HH:mm:ss;HH:mm:ss" texts; the Add and Delete
 * buttons change it, and refreshTimeTable rebuilds the table from it, row for row. Spans are
 * checked against each other on add, and against the motion detection alarm's arming spans on add
 * and again on save while local storage is on. refreshFromCache loads the controls and the list
 * from RemoteConfigData, writeElement copies them back, and saveRecordBlock sends the block.
 */
#include "remotecfg/ST_TimeVideo_Widget.h"

#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// The most spans the list may hold; an add with 24 already present is refused.
constexpr int kMaxSpans = 24;
// Stream by combo index: main "1", sub "2", picture "3".
const QStringList kStreams = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kFileFormats = {QStringLiteral("AVI")};
const QStringList kMediaTypes = {QStringLiteral("VIDEO"), QStringLiteral("AV")};

// A named combo box of fixed width 200 holding the given items, used for the element rows and the
// day selector.
QComboBox *combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setFixedWidth(200);
    return c;
}

// A named time editor showing hours and minutes only; the seconds are appended as ":00" when a
// span is added.
QTimeEdit *timeEdit(QWidget *parent, const char *name)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    t->setFixedWidth(90);
    return t;
}
} // namespace

ST_TimeVideo_Widget::ST_TimeVideo_Widget(QWidget *parent)
    : RecordBlockPage(parent)
{
    ConfigGroup record = makeConfigGroup(this, tr("Timed Recording"), 550, 250);
    record.grid->setContentsMargins(10, 0, 60, 0);
    m_localStoreCombo = makeSwitchCombo(record.box);
    m_localStoreCombo->setObjectName(QStringLiteral("localstore"));
    record.addRow(tr("Local Storage"), m_localStoreCombo);
    m_streamCombo
            = combo(record.box, "stream", {tr("Main stream"), tr("Sub stream"), tr("Picture")});
    record.addRow(tr("Record Type"), m_streamCombo);
    m_fileFormatCombo = combo(record.box, "fileformat", {QStringLiteral("AVI")});
    record.addRow(tr("File Format"), m_fileFormatCombo);
    m_mediaTypeCombo = combo(record.box, "mediatype", {tr("Video"), tr("Video and audio")});
    record.addRow(tr("Media Type"), m_mediaTypeCombo);
    // The picture interval and the two uploads apply only to the picture stream (index 2).
    m_jpegIntervalEdit = makeLineEdit(record.box, 8, 200);
    m_jpegIntervalEdit->setObjectName(QStringLiteral("jpeginterval"));
    record.addRow(tr("Picture Interval"), m_jpegIntervalEdit);
    m_ftpUploadCombo = makeSwitchCombo(record.box);
    m_ftpUploadCombo->setObjectName(QStringLiteral("ftpupload"));
    record.addRow(tr("FTP Upload"), m_ftpUploadCombo);
    m_emailUploadCombo = makeSwitchCombo(record.box);
    m_emailUploadCombo->setObjectName(QStringLiteral("emailupload"));
    record.addRow(tr("E-mail Upload"), m_emailUploadCombo);
    record.addSpacerColumn();

    auto *spans = makeConfigBox(this, tr("Recording Times"), 550, 290);
    m_listCaption = new QLabel(tr("Day"), spans);
    // Day index 0-6 is Sunday to Saturday and 7 is every day; the index becomes the first field of
    // a span.
    m_dayCombo = combo(spans,
                       "day",
                       {tr("Sunday"),
                        tr("Monday"),
                        tr("Tuesday"),
                        tr("Wednesday"),
                        tr("Thursday"),
                        tr("Friday"),
                        tr("Saturday"),
                        tr("Everyday")});
    m_dayCombo->setFixedWidth(110);
    m_startEdit = timeEdit(spans, "start");
    m_endEdit = timeEdit(spans, "end");
    m_addButton = makeSkinButton(spans, tr("Add"));
    m_addButton->setObjectName(QStringLiteral("add"));
    m_deleteButton = makeSkinButton(spans, tr("Delete"));
    m_deleteButton->setObjectName(QStringLiteral("delete"));
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_listCaption);
    editRow->addWidget(m_dayCombo);
    editRow->addWidget(m_startEdit);
    editRow->addWidget(new QLabel(QStringLiteral("-"), spans));
    editRow->addWidget(m_endEdit);
    editRow->addWidget(m_addButton);
    editRow->addWidget(m_deleteButton);
    editRow->addStretch();
    // Four columns: entry number, day name, start and end. The table is read-only and selects
    // whole rows, which the delete relies on.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("Day"), tr("Start Time"), tr("End Time")});
    m_table = new QTableView(spans);
    m_table->setObjectName(QStringLiteral("spans"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *spansLayout = new QVBoxLayout(spans);
    spansLayout->addLayout(editRow);
    spansLayout->addWidget(m_table);

    auto *save = makeSkinButton(this, tr("Save"));
    save->setObjectName(QStringLiteral("save"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(save);
    buttonRow->addStretch(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(record.box);
    layout->addWidget(spans);
    layout->addLayout(buttonRow);
    layout->addStretch();

    connect(m_localStoreCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_TimeVideo_Widget::onClickedComboBoxEnable);
    connect(m_streamCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_TimeVideo_Widget::onClickedComboBoxTimeRecordEnable);
    connect(m_addButton, &QPushButton::clicked, this, &ST_TimeVideo_Widget::onAddTimeBtnClicked);
    connect(m_deleteButton,
            &QPushButton::clicked,
            this,
            &ST_TimeVideo_Widget::onDeleteTimeBtnClicked);
    connect(save, &QPushButton::clicked, this, &ST_TimeVideo_Widget::onSaveBtnClicked);
    connect(m_table, &QTableView::clicked, this, &ST_TimeVideo_Widget::onTableViewClicked);
    // Everything starts disabled until refreshFromCache sets the switch from the camera's value.
    onClickedComboBoxEnable(0);
}

bool ST_TimeVideo_Widget::checkTimeSpan(const QString &day,
                                        const QString &start,
                                        const QString &end,
                                        QStringList list)
{
    // Forwards to isTimeSpanFree with the given list.
    return isTimeSpanFree(day, start, end, list);
}

void ST_TimeVideo_Widget::refreshTimeTable()
{
    // The table is rebuilt whole each time, so its rows always follow m_timeList's order.
    m_model->removeRows(0, m_model->rowCount());
    const QString days[] = {tr("Sunday"),
                            tr("Monday"),
                            tr("Tuesday"),
                            tr("Wednesday"),
                            tr("Thursday"),
                            tr("Friday"),
                            tr("Saturday"),
                            tr("Everyday")};
    for (int i = 0; i < m_timeList.size(); ++i) {
        const QStringList f = m_timeList[i].split(QLatin1Char(';'));
        QList<QStandardItem *> row;
        if (f.size() >= 3) {
            bool ok = false;
            const int day = f[0].toInt(&ok);
            // A day field that is not a single digit 0-7 shows an empty name; the span stays
            // listed, so its row still matches its entry.
            const QString dayName
                    = ok && f[0].size() == 1 && day >= 0 && day <= 7 ? days[day] : QString();
            row << new QStandardItem(QString::number(i)) << new QStandardItem(dayName)
                << new QStandardItem(f[1]) << new QStandardItem(f[2]);
        } else {
            // An entry with fewer than three fields still gets a blank row, keeping row numbers
            // aligned with the list.
            for (int c = 0; c < 4; ++c)
                row << new QStandardItem;
        }
        m_model->appendRow(row); // row i shows entry i, so a delete removes what the row shows
    }
    // The columns fit any day's name and any time whole, whether or not the
    // table is on screen when its rows come (the header sizes its sections
    // from the rows it shows).
    QHeaderView *header = m_table->horizontalHeader();
    const QFontMetrics metrics(m_table->font());
    // Room for the cell's focus frame on each side plus a little: with a frame margin of 2, this
    // is 2 * 3 + 2 = 8 pixels.
    const int margin = 2
                               * (m_table->style()->pixelMetric(
                                          QStyle::PM_FocusFrameHMargin, nullptr, m_table)
                                  + 1)
                       + 2;
    int dayWidth = 0;
    for (const QString &day : days)
        dayWidth = qMax(dayWidth, metrics.horizontalAdvance(day));
    // Times are stored with seconds, so the widest time is eight characters.
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("00:00:00"));
    for (const auto &[column, width] : {std::pair{1, dayWidth}, std::pair{2, timeWidth}}) {
        // Clearing the hint first makes sectionSizeHint measure the title itself rather than the
        // width set by the previous refresh, so repeated refreshes start from the title's own
        // size.
        m_model->setHeaderData(column, Qt::Horizontal, QVariant(), Qt::SizeHintRole);
        const QSize title(header->sectionSizeHint(column), header->sizeHint().height());
        // The column takes the wider of its title and its widest content.
        m_model->setHeaderData(column,
                               Qt::Horizontal,
                               QSize(qMax(title.width(), width + margin), title.height()),
                               Qt::SizeHintRole);
    }
    header->resizeSections(QHeaderView::ResizeToContents);
}

bool ST_TimeVideo_Widget::clearOfMotionArming(const QString &day,
                                              const QString &start,
                                              const QString &end) const
{
    // The check applies only while local storage is on (index 1) and the motion alarm is armed
    // ("1"); otherwise any span passes.
    if (m_localStoreCombo->currentIndex() != 1)
        return true;
    const RemoteConfigData *cache = RemoteConfigData::instance();
    if (cache->alarm.m_Enable_ac_mda != "1")
        return true;
    QStringList arming;
    // The alarm's stored arming spans, as texts, form the list the span must fit beside.
    for (const std::string &span : cache->alarm.m_EnableTimeList_ac_mda)
        arming << QString::fromStdString(span);
    return checkTimeSpan(day, start, end, arming);
}

void ST_TimeVideo_Widget::showMotionConflict()
{
    // A rich text refusal that names the two conflicting settings in red.
    showConfigMessage(
            this,
            QString(),
            tr("添加失败,原因:<font color=\"red\">告警设置->移动侦测告警设置->移动侦测设防时间</font> 与 "
               "<font color=\"red\">存储设置->定时录像</font> 的时间有冲突!"));
}

void ST_TimeVideo_Widget::onAddTimeBtnClicked()
{
    if (m_timeList.size() >= kMaxSpans) {
        showConfigMessage(this, QString(), tr("时段条目不能超过24个"));
        return;
    }
    // Example: Monday, 08:00 to 12:30 is checked as "1", "08:00", "12:30" and stored as
    // "1;08:00:00;12:30:00".
    const QString day = QString::number(m_dayCombo->currentIndex());
    const QString start = m_startEdit->text();
    const QString end = m_endEdit->text();
    // The span must first fit beside the spans already listed, then beside the motion arming
    // spans; each failure has its own message and adds nothing.
    if (!checkTimeSpan(day, start, end, m_timeList)) {
        showConfigMessage(this, QString(), tr("添加失败,请确认时间是否冲突!"));
        return;
    }
    if (!clearOfMotionArming(day, start, end)) {
        showMotionConflict();
        return;
    }
    m_timeList << day + QLatin1Char(';') + start + QStringLiteral(":00;") + end
                          + QStringLiteral(":00");
    refreshTimeTable();
}

void ST_TimeVideo_Widget::onDeleteTimeBtnClicked()
{
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        showConfigMessage(this, QString(), tr("请选中一个设备"));
        return;
    }
    // Every cell of a selected row is in the selection, so each row is taken once.
    QList<int> rows;
    for (const QModelIndex &index : selected)
        if (!rows.contains(index.row()))
            rows << index.row();
    // Removing from the highest row down keeps the lower indices valid: with rows 1 and 3
    // selected, 3 goes first, whereas removing 1 first would make the old row 4 the new row 3.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (row >= 0 && row < m_timeList.size())
            m_timeList.removeAt(row);
    refreshTimeTable();
}

void ST_TimeVideo_Widget::onSaveBtnClicked()
{
    if (!recordBlockReady())
        return;
    // Every listed span is checked again against the motion arming spans, because a span added
    // while local storage was off passed unchecked; the first conflict stops the whole save.
    for (const QString &entry : qAsConst(m_timeList)) {
        const QStringList f = entry.split(QLatin1Char(';'));
        if (f.size() >= 3 && !clearOfMotionArming(f[0], f[1], f[2])) {
            showMotionConflict();
            return;
        }
    }
    saveRecordBlock();
}

void ST_TimeVideo_Widget::onClickedComboBoxEnable(int index)
{
    const bool on = index != 0;
    // This also sets the switch itself, so refreshFromCache can pass the camera's value through
    // here.
    m_localStoreCombo->setCurrentIndex(on ? 1 : 0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_streamCombo, m_fileFormatCombo, m_mediaTypeCombo})
        w->setEnabled(on);
    // The picture controls need both the switch on and the picture stream (index 2).
    const bool pictures = on && m_streamCombo->currentIndex() == 2;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_jpegIntervalEdit, m_ftpUploadCombo, m_emailUploadCombo})
        w->setEnabled(pictures);
    for (QWidget *w : std::initializer_list<QWidget *>{m_dayCombo,
                                                       m_startEdit,
                                                       m_endEdit,
                                                       m_addButton,
                                                       m_deleteButton,
                                                       m_listCaption,
                                                       m_table})
        w->setEnabled(on);
}

void ST_TimeVideo_Widget::onClickedComboBoxTimeRecordEnable(int index)
{
    // Reached only when the operator picks a stream, which needs the combo enabled and so the
    // switch on; index 2, picture, enables the picture controls.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_jpegIntervalEdit, m_ftpUploadCombo, m_emailUploadCombo})
        w->setEnabled(index == 2);
}

void ST_TimeVideo_Widget::onTableViewClicked(QModelIndex) {}

void ST_TimeVideo_Widget::refreshFromCache()
{
    const RecordConfigBlock &r = RemoteConfigData::instance()->record;
    // The stream is selected before onClickedComboBoxEnable below, which reads its index to decide
    // the picture controls.
    selectValue(m_streamCombo, kStreams, r.m_Stream_rc_sr, true);
    selectValue(m_fileFormatCombo, kFileFormats, r.m_FileFormat_rc_sr, true);
    selectValue(m_mediaTypeCombo, kMediaTypes, r.m_MediaType_rc_sr, false);
    m_jpegIntervalEdit->setText(QString::fromStdString(r.m_JpegInterval_rc_sr));
    // FTP and e-mail upload are stored as index text, just as writeElement writes them.
    selectIndex(m_ftpUploadCombo, r.m_FtpUpload_rc_sr);
    selectIndex(m_emailUploadCombo, r.m_EmailUpload_rc_sr);
    onClickedComboBoxEnable(r.m_LocalStore_rc_sr == "1" ? 1 : 0);
    // The stored list replaces any unsaved edits, and then the table is rebuilt from it.
    m_timeList = r.m_EnableTimeList_rc_sr;
    refreshTimeTable();
}

void ST_TimeVideo_Widget::writeElement(RecordConfigBlock &r) const
{
    r.m_LocalStore_rc_sr = m_localStoreCombo->currentIndex() == 1 ? "1" : "0";
    const int stream = m_streamCombo->currentIndex();
    // A stream index outside 0-2 keeps the stored text; file format likewise keeps it unless the
    // index is 0; media type writes "AV" for any index but 0.
    if (stream >= 0 && stream < 3)
        r.m_Stream_rc_sr = kStreams[stream].toStdString();
    if (m_fileFormatCombo->currentIndex() == 0)
        r.m_FileFormat_rc_sr = "AVI";
    r.m_MediaType_rc_sr = m_mediaTypeCombo->currentIndex() == 0 ? "VIDEO" : "AV";
    // The interval goes out as typed, even while its control is disabled.
    r.m_JpegInterval_rc_sr = m_jpegIntervalEdit->text().toStdString();
    r.m_FtpUpload_rc_sr = std::to_string(m_ftpUploadCombo->currentIndex());
    r.m_EmailUpload_rc_sr = std::to_string(m_emailUploadCombo->currentIndex());
    // The whole span list replaces the stored one.
    r.m_EnableTimeList_rc_sr = m_timeList;
}

std::vector<std::string RecordConfigBlock::*> ST_TimeVideo_Widget::elementFields() const
{
    // The element's text fields, including the remote store, which has no control here.
    return {&RecordConfigBlock::m_Stream_rc_sr,
            &RecordConfigBlock::m_FileFormat_rc_sr,
            &RecordConfigBlock::m_MediaType_rc_sr,
            &RecordConfigBlock::m_LocalStore_rc_sr,
            &RecordConfigBlock::m_RemoteStore_rc_sr,
            &RecordConfigBlock::m_JpegInterval_rc_sr,
            &RecordConfigBlock::m_FtpUpload_rc_sr,
            &RecordConfigBlock::m_EmailUpload_rc_sr};
}
