// What recording needs the operator to know while nobody may be looking: a
// strategy that stopped (and was switched off), a device whose files cannot
// be written, stored strategies that cannot start.
//
// One window per strategy page, never modal, so no event waits in another
// event's loop: each event is listed with the time it came and brings the
// window forward. "OK" (or closing the window) puts the window away and
// empties the list: an event is listed once, and the next one opens the
// window again with only itself. At most kMaxEntries are kept; older ones
// are counted in a line above the list. GUI thread only.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

class RecordNotice : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxEntries = 500;

    explicit RecordNotice(QWidget *parent = nullptr);

    // Lists an event (its lines) stamped with at and brings the window forward.
    void tell(const QString &text, const QDateTime &at = QDateTime::currentDateTime());

    // What the window lists, oldest first, each "yyyy-MM-dd hh:mm:ss  <text>".
    QStringList entries() const;
    // Events told since the window was made.
    int toldCount() const { return m_told; }
    // Listed events that gave way to newer ones since the list was last emptied.
    int leftOut() const { return m_leftOut; }

signals:
    // One event was listed (its entry).
    void told(const QString &entry);

private:
    void empty();

    QLabel *m_leftOutLabel = nullptr;
    QListWidget *m_list = nullptr;
    int m_told = 0;
    int m_leftOut = 0;
};
