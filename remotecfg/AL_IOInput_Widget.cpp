/*
 * Remote configuration page for a camera's IO input alarm: input switch and trigger type, a table
 * of weekly spans in which the input is active, and the alarm output settings. getRemoteConfigCmd
 * asks for the record and alarm blocks; onRefreshUI builds the controls on its first call and
 * fills them from the alarm block of RemoteConfigData. Add and Del edit that shared block's span
 * list directly and redraw the table, and Save writes the form's changeable fields into the same
 * block and sends it as input-alarm text. The table slots return early until the controls exist.
 */
#include "remotecfg/AL_IOInput_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/AlarmSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/AlarmPageKit.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QGroupBox *greenGroup(QWidget *parent, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
    return box;
}

// Width is fixed at 200 pixels; the period box later narrows its own to 100.
QComboBox *combo(QWidget *parent, const QStringList &items, const char *name)
{
    auto *c = new QComboBox(parent);
    for (const QString &item : items)
        c->addItem(item);
    c->setFixedWidth(200);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Looks strings up in the "QWidget" context, the same one the QT_TRANSLATE_NOOP marks below put
// them in.
QString widgetText(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}

// A grid row: label, control, and two empty spacer columns (or a text).
void addRow(QGridLayout *grid,
            QWidget *box,
            int row,
            const QString &label,
            QWidget *control,
            const QString &after = QString())
{
    // Column 2 holds the unit text or an empty label, column 3 always an empty label.
    grid->addWidget(new QLabel(label, box), row, 0);
    grid->addWidget(control, row, 1);
    grid->addWidget(new QLabel(after, box), row, 2);
    grid->addWidget(new QLabel(QString(), box), row, 3);
}

} // namespace

AL_IOInput_Widget::AL_IOInput_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

AL_IOInput_Widget::~AL_IOInput_Widget() = default;

void AL_IOInput_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "AL_IOInput_Widget getRemoteConfigCmd");
    // The handle is kept before the requests go out, in the order record block, then alarm block.
    m_loginHandle = loginHandle;
    requestBlock(CMD_RECORD_CONFIG);
    requestBlock(CMD_ALARM_CONFIG);
}

void AL_IOInput_Widget::initUI()
{
    // Index 0 is Disable and 1 Enable; onRefreshUI and onSaveBtnClicked map the camera's "0"/"1"
    // onto these indexes.
    const QStringList switchItems{widgetText(QT_TRANSLATE_NOOP("QWidget", "Disable")),
                                  widgetText(QT_TRANSLATE_NOOP("QWidget", "Enable"))};

    QGroupBox *inputBox = greenGroup(this, tr("IO Input Alarm"));
    auto *inputGrid = new QGridLayout(inputBox);
    inputGrid->setContentsMargins(10, 0, 60, 0);
    m_inputEnable = combo(inputBox, switchItems, "inputEnable");
    // A single item, so the port index is always 0.
    m_inputPort
            = combo(inputBox, {widgetText(QT_TRANSLATE_NOOP("QWidget", "Port 1"))}, "inputPort");
    // Index 0 stands for "HIGH-LOW" and 1 for "LOW-HIGH" in the alarm block.
    m_triggerType = combo(inputBox,
                          {widgetText(QT_TRANSLATE_NOOP("QWidget", "Normally Closed")),
                           widgetText(QT_TRANSLATE_NOOP("QWidget", "Normally Open"))},
                          "triggerType");
    addRow(inputGrid, inputBox, 0, tr("Input Alarm"), m_inputEnable);
    addRow(inputGrid, inputBox, 1, tr("Alarm Input Port"), m_inputPort);
    addRow(inputGrid, inputBox, 2, tr("Trigger Type"), m_triggerType);

    QGroupBox *timeBox = greenGroup(this, tr("Alarm Input Time"));
    auto *timeGrid = new QGridLayout(timeBox);
    timeGrid->setContentsMargins(10, 0, 60, 0);
    // Indexes 0..6 are Sunday..Saturday and 7 is every day; the index becomes the day digit of a
    // span, and kDays in refreshTimeTable must keep this order.
    m_period = combo(timeBox,
                     {widgetText(QT_TRANSLATE_NOOP("QWidget", "Sunday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Monday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Tuesday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Wednesday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Thursday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Friday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Saturday")),
                      widgetText(QT_TRANSLATE_NOOP("QWidget", "Everyday"))},
                     "period");
    m_period->setFixedWidth(100);
    // Only the time part is shown, so text() yields "hh:mm:ss", the form stored in span strings.
    auto timeEdit = [timeBox](const char *name) {
        auto *edit = new QDateTimeEdit(timeBox);
        edit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        edit->setTime(QTime(0, 0, 0));
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    m_from = timeEdit("from");
    m_to = timeEdit("to");
    m_addButton = makeSkinButton(timeBox, tr("Add"));
    m_addButton->setObjectName(QStringLiteral("add"));
    m_delButton = makeSkinButton(timeBox, tr("Del"));
    m_delButton->setObjectName(QStringLiteral("del"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Period"), timeBox));
    row->addWidget(m_period);
    auto *fromLabel = new QLabel(tr("From"), timeBox);
    fromLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(fromLabel);
    row->addWidget(m_from);
    auto *toLabel = new QLabel(tr("To"), timeBox);
    toLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(toLabel);
    row->addWidget(m_to);
    row->addWidget(m_addButton);
    row->addWidget(m_delButton);
    timeGrid->addLayout(row, 0, 0);
    // Column 0 shows the span's position in the list, not its period.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
            {tr("Period"), tr("Date"), tr("Start Time"), tr("End Time")});
    for (int c = 0; c < 4; ++c)
        m_model->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table = new QTableView(timeBox);
    m_table->setObjectName(QStringLiteral("spans"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // One selection at a time, so the delete loop normally removes a single row.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    timeGrid->addWidget(m_table, 1, 0);

    QGroupBox *outputBox = greenGroup(this, tr("Alarm Output"));
    auto *outputGrid = new QGridLayout(outputBox);
    outputGrid->setContentsMargins(10, 0, 60, 0);
    m_outputEnable = combo(outputBox, switchItems, "outputEnable");
    m_outputPort
            = combo(outputBox, {widgetText(QT_TRANSLATE_NOOP("QWidget", "Port 1"))}, "outputPort");
    m_outputType = combo(outputBox,
                         {widgetText(QT_TRANSLATE_NOOP("QWidget", "High")),
                          widgetText(QT_TRANSLATE_NOOP("QWidget", "Low"))},
                         "outputType");
    // The hold time in seconds: only 0..60 can be typed.
    m_duration = makeLineEdit(outputBox, 31, 200, new QIntValidator(0, 60, nullptr));
    m_duration->setObjectName(QStringLiteral("duration"));
    addRow(outputGrid, outputBox, 0, tr("Alarm Output"), m_outputEnable);
    addRow(outputGrid, outputBox, 1, tr("Alarm Output Port"), m_outputPort);
    addRow(outputGrid, outputBox, 2, tr("Alarm Output Type"), m_outputType);
    addRow(outputGrid, outputBox, 3, tr("Alarm Duration(0-60)"), m_duration, tr("Second(s)"));

    ButtonHolder holder = makeButtonHolder(this);
    m_saveButton = holder.addButton(tr("Save"), "save", 85, 23);
    holder.addStretch();

    // The column keeps the style's margins and a stretch under the filler.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(inputBox);
    layout->addWidget(timeBox);
    layout->addWidget(outputBox);
    layout->addWidget(holder.widget);
    layout->addWidget(new QWidget(this));
    layout->addSpacing(20);
    layout->addStretch();

    // These connections exist before onRefreshUI sets the indexes, so its setCurrentIndex calls
    // can fire the enable slots.
    connect(m_inputEnable,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AL_IOInput_Widget::onClickedComboBoxInputEnable);
    connect(m_outputEnable,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AL_IOInput_Widget::onClickedComboBoxOutputEnable);
    connect(m_addButton, &QPushButton::clicked, this, &AL_IOInput_Widget::onAddTimeBtnClicked);
    connect(m_delButton, &QPushButton::clicked, this, &AL_IOInput_Widget::onDeleteTimeBtnClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &AL_IOInput_Widget::onSaveBtnClicked);
    connect(m_table, &QTableView::clicked, this, &AL_IOInput_Widget::onTableViewClicked);
}

void AL_IOInput_Widget::onRefreshUI()
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const AlarmConfigBlock &a = RemoteConfigData::instance()->alarm;
    // Only an exact "0" counts as off and only an exact "1" selects Enable: an empty value shows
    // Disable yet leaves the controls enabled.
    const bool inputOff = a.m_Enable_ac_ia_ac == "0";
    m_inputEnable->setCurrentIndex(a.m_Enable_ac_ia_ac == "1" ? 1 : 0);
    // Any value but "HIGH-LOW" shows Normally Open, and below any output type but "HIGH" shows
    // Low.
    m_triggerType->setCurrentIndex(a.m_TriggerType_ac_ia_ac == "HIGH-LOW" ? 0 : 1);
    m_inputPort->setCurrentIndex(0);
    m_outputPort->setCurrentIndex(0);
    m_outputType->setCurrentIndex(a.m_TriggerType_ac_aa_aoa == "HIGH" ? 0 : 1);
    m_duration->setText(QString::fromStdString(a.m_Duration_ac_aa_aoa));
    refreshTimeTable();
    // The output switch shows the camera's own setting also while the input
    // is off (only the controls are disabled), so a save keeps it.
    const bool outputOn = a.m_Enable_ac_aa_aoa != "0";
    m_outputEnable->setCurrentIndex(outputOn ? 1 : 0);
    // Called last, so they override whatever the enable slots did while the indexes above were
    // set.
    setInputControlsEnabled(!inputOff);
    setOutputControlsEnabled(!inputOff && outputOn);
}

void AL_IOInput_Widget::setInputControlsEnabled(bool enabled)
{
    // The output switch is in this list, so a disabled input also locks it; the input switch
    // itself is never disabled here.
    for (QWidget *w : {static_cast<QWidget *>(m_inputPort),
                       static_cast<QWidget *>(m_triggerType),
                       static_cast<QWidget *>(m_period),
                       static_cast<QWidget *>(m_from),
                       static_cast<QWidget *>(m_to),
                       static_cast<QWidget *>(m_addButton),
                       static_cast<QWidget *>(m_delButton),
                       static_cast<QWidget *>(m_table),
                       static_cast<QWidget *>(m_outputEnable)})
        w->setEnabled(enabled);
    m_table->horizontalHeader()->setEnabled(enabled);
}

void AL_IOInput_Widget::setOutputControlsEnabled(bool enabled)
{
    m_outputPort->setEnabled(enabled);
    m_outputType->setEnabled(enabled);
    m_duration->setEnabled(enabled);
}

void AL_IOInput_Widget::refreshTimeTable()
{
    static const char *const kDays[] = {"Sunday",
                                        "Monday",
                                        "Tuesday",
                                        "Wednesday",
                                        "Thursday",
                                        "Friday",
                                        "Saturday",
                                        "Everyday"};
    // Each span is "day;start;end"; "1;08:00:00;17:30:00" gives a Monday row from 08:00:00 to
    // 17:30:00.
    m_model->removeRows(0, m_model->rowCount());
    const AlarmTimeList &list = RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_ia;
    // One model row per list entry, also for malformed ones, which stay empty, so row numbers
    // match list positions for the delete slot.
    m_model->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        const QStringList parts = QString::fromStdString(list[size_t(i)]).split(QLatin1Char(';'));
        if (parts.size() < 3)
            continue;
        // Only a single digit 0..7 names a day; "10" or an empty field gives -1 and an empty date
        // cell.
        const int day = parts[0].size() == 1 ? parts[0].at(0).unicode() - '0' : -1;
        m_model->setItem(i, 0, new QStandardItem(QString::number(i)));
        m_model->setItem(
                i, 1, new QStandardItem(day >= 0 && day <= 7 ? widgetText(kDays[day]) : QString()));
        m_model->setItem(i, 2, new QStandardItem(parts[1]));
        m_model->setItem(i, 3, new QStandardItem(parts[2]));
    }
}

void AL_IOInput_Widget::onClickedComboBoxInputEnable(int index)
{
    if (!m_uiBuilt)
        return;
    // Enabling the input leaves the output controls as they are; the output switch's slot governs
    // them.
    if (index != 0) {
        setInputControlsEnabled(true);
        return;
    }
    // Only the controls go grey: the output switch keeps its value, so a
    // save of a disabled input keeps the camera's output setting.
    setInputControlsEnabled(false);
    setOutputControlsEnabled(false);
}

void AL_IOInput_Widget::onClickedComboBoxOutputEnable(int index)
{
    if (m_uiBuilt)
        setOutputControlsEnabled(index != 0);
}

void AL_IOInput_Widget::onTableViewClicked(const QModelIndex &) {}

void AL_IOInput_Widget::onAddTimeBtnClicked()
{
    if (!m_uiBuilt)
        return;
    AlarmTimeList &list = RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_ia;
    // At AlarmPageKit::kMaxSpans entries the add is refused and nothing changes.
    if (list.size() >= size_t(AlarmPageKit::kMaxSpans)) {
        showConfigMessage(this, tr("Error"), tr("Time entry must not exceed 24"));
        return;
    }
    // qMax turns the -1 of a box with no current item into day 0.
    const QString day = QString::number(qMax(0, m_period->currentIndex()));
    const QString start = m_from->text();
    const QString end = m_to->text();
    qCDebug(lcRemoteCfg, "vrk add span %s %s", qPrintable(start), qPrintable(end));
    // A span that AlarmPageKit::isTimeSpanFree refuses against the current list is not added.
    if (!AlarmPageKit::isTimeSpanFree(day, start, end, list)) {
        showConfigMessage(
                this, tr("Error"), tr("Add failure, please confirm whether the time conflicts!"));
        return;
    }
    // Stored in the same "day;start;end" form that refreshTimeTable splits.
    list.push_back((day + QLatin1Char(';') + start + QLatin1Char(';') + end).toStdString());
    refreshTimeTable();
}

void AL_IOInput_Widget::onDeleteTimeBtnClicked()
{
    if (!m_uiBuilt)
        return;
    AlarmTimeList &list = RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_ia;
    QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        showConfigMessage(this, tr("Error"), tr("Please select a period of time"));
        return;
    }
    // Removes the list entry and the model row at the same position, then reads the selection
    // again; it ends once removing the row has cleared the selection.
    while (!selected.isEmpty()) {
        const int row = selected.first().row();
        if (row >= 0 && row < int(list.size()))
            list.erase(list.begin() + row);
        m_model->removeRow(row);
        selected = m_table->selectionModel()->selectedIndexes();
    }
}

void AL_IOInput_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    AlarmConfigBlock &a = RemoteConfigData::instance()->alarm;
    // Only what the operator can change is read from the form and checked;
    // a disabled control sends back what the camera gave (the duration of
    // an output that is off is not the operator's to fix).
    auto changeable = [this](const QWidget *control) { return operatorCanChange(control, this); };
    // Starts from the camera's duration, replaced only when the field can be changed and holds
    // 0..60.
    std::string duration = a.m_Duration_ac_aa_aoa;
    if (changeable(m_duration)) {
        int seconds = 0;
        // Refused before any field is written, so a bad duration leaves the alarm block unchanged.
        if (!readBoundedNumber(m_duration->text(), 0, 60, seconds)) {
            m_duration->setFocus();
            showConfigMessage(
                    this, tr("Error"), tr("The alarm duration must be between 0 and 60 seconds."));
            return;
        }
        duration = std::to_string(seconds);
    }
    // The input switch is always taken from the form; the other fields only when operatorCanChange
    // allows their control.
    a.m_Enable_ac_ia_ac = m_inputEnable->currentIndex() == 1 ? "1" : "0";
    if (changeable(m_triggerType))
        a.m_TriggerType_ac_ia_ac = m_triggerType->currentIndex() == 0 ? "HIGH-LOW" : "LOW-HIGH";
    if (changeable(m_outputEnable))
        a.m_Enable_ac_aa_aoa = m_outputEnable->currentIndex() != 0 ? "1" : "0";
    if (changeable(m_outputType))
        a.m_TriggerType_ac_aa_aoa = m_outputType->currentIndex() == 0 ? "HIGH" : "LOW";
    a.m_Duration_ac_aa_aoa = duration;
    // The text is built from the whole block, span list included, and sent with the input-alarm
    // set command.
    const QByteArray text = buildInputAlarmText(a);
    qCDebug(lcRemoteCfg, "vrk input alarm set text: %d bytes", int(text.size()));
    saveConfig(CMD_SET_INPUT_ALARM, text);
}
