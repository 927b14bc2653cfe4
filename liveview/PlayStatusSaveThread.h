// The worker that saves what the grid plays, started by the grid's 10 s
// timer when the play status changed. One save per start.
#pragma once

#include <QThread>

class MainviewVideoWidget;

class PlayStatusSaveThread : public QThread
{
    Q_OBJECT
public:
    explicit PlayStatusSaveThread(QObject *parent = nullptr)
        : QThread(parent)
    {}

    void setGrid(MainviewVideoWidget *grid) { m_grid = grid; }

protected:
    void run() override;

private:
    MainviewVideoWidget *m_grid = nullptr; // set once before the first start
};
