/*
 * Builds the labelled rows of the capture form and keeps, for each row, the value last received
 * from the camera and the value carried by the last text sent. Each add function creates a label
 * and a slider, combo or time edit in one of four grids, takes the next free line of that grid and
 * stores the row in m_rows under its name. The set functions put a value into a control and record
 * it as received, or as pending while m_settingDefaults is set. When the camera answers a capture
 * set, saveAnswered turns accepted pending values into received ones.
 */
#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_VideoCollect_Parts.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTime>
#include <QTimeEdit>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace vc = videocollect;

int MD_VideoCollect_Widget::gridIndex(const QGridLayout *grid) const
{
    // Any grid other than the three named ones counts as the advanced grid, so its rows take that
    // grid's line counter.
    return grid == m_layoutIrcut      ? vc::IrcutGrid
           : grid == m_layoutCapture  ? vc::CaptureGrid
           : grid == m_layoutPlatform ? vc::PlatformGrid
                                      : vc::AdvanceGrid;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addSlider(QGridLayout *grid,
                                                               QWidget *parent,
                                                               const char *name,
                                                               const QString &caption,
                                                               int maximum,
                                                               int initial,
                                                               bool fixedWidth)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *s = new QSlider(Qt::Horizontal, parent);
    // The range always starts at 0. The value field is read-only and only mirrors the slider.
    s->setRange(0, maximum);
    s->setValue(initial);
    if (fixedWidth)
        s->setFixedWidth(m_sliderWidth);
    s->setObjectName(QStringLiteral("slider_") + QLatin1String(name));
    row.control = s;
    row.value = new QLineEdit(QString::number(initial), parent);
    row.value->setMaxLength(20);
    row.value->setFixedWidth(36); // three digits in every font
    row.value->setEnabled(false);
    row.value->setObjectName(QStringLiteral("lineedit_") + QLatin1String(name));
    QLineEdit *value = row.value;
    connect(s, &QSlider::valueChanged, value, [value](int v) {
        value->setText(QString::number(v));
    });
    // Each release sends the whole capture text, so a drag sends only once, when it ends.
    connect(s, &QSlider::sliderReleased, this, &MD_VideoCollect_Widget::onSaveBtnClicked);
    // Each grid has its own line counter, so rows follow the order of the add calls. A slider row
    // uses columns 0, 2 and 3.
    const int line = m_gridRow[g]++;
    grid->addWidget(row.label, line, 0);
    grid->addWidget(s, line, 2);
    grid->addWidget(row.value, line, 3);
    // A second row with the same name replaces the map entry. The widgets of the earlier row stay
    // in the grid.
    return m_rows[QLatin1String(name)] = row;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addCombo(QGridLayout *grid,
                                                              QWidget *parent,
                                                              const char *name,
                                                              const QString &caption,
                                                              const QStringList &texts,
                                                              bool fixedWidth)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *c = new QComboBox(parent);
    c->addItems(texts);
    if (fixedWidth)
        c->setFixedWidth(140);
    c->setObjectName(QStringLiteral("cbbox_") + QLatin1String(name));
    row.control = c;
    const int line = m_gridRow[g]++;
    grid->addWidget(row.label, line, 0);
    // In the ircut grid the combo sits next to its label, in column 1. Every other grid puts it in
    // column 2, under the sliders.
    grid->addWidget(c, line, g == vc::IrcutGrid ? 1 : 2);
    return m_rows[QLatin1String(name)] = row;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addTime(QGridLayout *grid,
                                                             QWidget *parent,
                                                             const char *name,
                                                             const QString &caption,
                                                             const QTime &initial,
                                                             bool wide)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *t = new QTimeEdit(initial, parent);
    t->setDisplayFormat(QLatin1String(vc::kTimeFormat));
    t->setFixedWidth(120);
    t->setObjectName(QStringLiteral("timeedit_") + QLatin1String(name));
    row.control = t;
    const int line = m_gridRow[g]++;
    if (wide) {
        // A wide row lets its label span columns 0 and 1. The edit sits in column 2 in both cases.
        grid->addWidget(row.label, line, 0, 1, 2);
        grid->addWidget(t, line, 2);
    } else {
        grid->addWidget(row.label, line, 0);
        grid->addWidget(t, line, 2);
    }
    return m_rows[QLatin1String(name)] = row;
}

void MD_VideoCollect_Widget::setRowVisible(const char *name, bool visible)
{
    // An unknown name does nothing. Combo and time rows have no value field, so the null check
    // skips it.
    const auto it = m_rows.constFind(QLatin1String(name));
    if (it == m_rows.constEnd())
        return;
    for (QWidget *w :
         {static_cast<QWidget *>(it->label), it->control, static_cast<QWidget *>(it->value)})
        if (w)
            w->setVisible(visible);
}

QSlider *MD_VideoCollect_Widget::slider(const char *name) const
{
    // The result is null when the stored control is not of the asked type, so a name used with the
    // wrong getter gives null.
    return qobject_cast<QSlider *>(m_rows.value(QLatin1String(name)).control);
}

QComboBox *MD_VideoCollect_Widget::combo(const char *name) const
{
    return qobject_cast<QComboBox *>(m_rows.value(QLatin1String(name)).control);
}

QTimeEdit *MD_VideoCollect_Widget::timeEdit(const char *name) const
{
    return qobject_cast<QTimeEdit *>(m_rows.value(QLatin1String(name)).control);
}

void MD_VideoCollect_Widget::setSliderRow(const char *name, int value)
{
    QSlider *s = slider(name);
    if (!s)
        return;
    s->setValue(value);
    // The value field shows what the slider holds (a stored value outside
    // the range is clamped), so the next release sends what is shown.
    m_rows[QLatin1String(name)].value->setText(QString::number(s->value()));
    // The value passed in is remembered, not the clamped one. On a slider with maximum 100,
    // setting 150 shows 100 but records 150.
    rememberValue(name, value);
}

void MD_VideoCollect_Widget::setTimeRow(const char *name, const std::string &text)
{
    // Text that does not parse in kTimeFormat leaves the edit as it was. The text is still
    // recorded as received, so it can be sent back unchanged.
    const QTime time = QTime::fromString(vc::q(text), QLatin1String(vc::kTimeFormat));
    if (time.isValid())
        timeEdit(name)->setTime(time);
    // Unlike setTimeValue, this always records the value as received, even while defaults are
    // being set.
    Row &row = m_rows[QLatin1String(name)];
    row.hasReceived = true;
    row.receivedText = vc::q(text);
}

void MD_VideoCollect_Widget::setTimeValue(const char *name, const QTime &time)
{
    timeEdit(name)->setTime(time);
    Row &row = m_rows[QLatin1String(name)];
    (m_settingDefaults ? row.hasPending : row.hasReceived) = true;
    (m_settingDefaults ? row.pendingText : row.receivedText)
            = time.toString(QLatin1String(vc::kTimeFormat));
}

void MD_VideoCollect_Widget::setComboIndex(const char *name, int index)
{
    QComboBox *c = combo(name);
    if (!c)
        return;
    // An index outside the listed items is shown through showUnlistedValue as its number. It is
    // still remembered, so the camera's value is not lost.
    if (index >= 0 && index < listedCount(c))
        c->setCurrentIndex(index);
    else
        showUnlistedValue(c, QString::number(index));
    rememberValue(name, index);
}

void MD_VideoCollect_Widget::rememberValue(const char *name, int value)
{
    // Names without a row are ignored.
    const auto it = m_rows.find(QLatin1String(name));
    if (it == m_rows.end())
        return;
    if (m_settingDefaults) {
        it->hasPending = true;
        it->pending = value;
    } else {
        it->hasReceived = true;
        it->received = value;
    }
}

void MD_VideoCollect_Widget::clearPending()
{
    for (Row &row : m_rows)
        row.hasPending = false;
}

bool MD_VideoCollect_Widget::saveAnswered(int cmd, bool accepted)
{
    // Answers to any other command are left to other handlers.
    if (cmd != CMD_SET_VIDEO_CAPTURE_CONFIG)
        return false;
    for (Row &row : m_rows) {
        // Only an accepted answer promotes pending values. Accepted or not, every pending mark is
        // cleared, so a later answer cannot promote stale values.
        if (accepted && row.hasPending) {
            row.hasReceived = true;
            row.received = row.pending;
            row.receivedText = row.pendingText;
        }
        row.hasPending = false;
    }
    return false; // the dialog reports the answer
}
