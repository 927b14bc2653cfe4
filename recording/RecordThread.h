// The thread of one started strategy: runs RecordManager::recordSchedule.
#pragma once

#include <QString>
#include <QThread>

class RecordManager;

class RecordThread : public QThread
{
    Q_OBJECT
public:
    RecordThread(RecordManager *manager, const QString &schName);

protected:
    void run() override;

private:
    RecordManager *m_manager = nullptr; // immutable
    QString m_schName;                  // immutable
};
