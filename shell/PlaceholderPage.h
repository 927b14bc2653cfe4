// A tool page whose subsystem is not in this build yet: shows the page's title.
#pragma once

#include <QWidget>

class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPage(const QString &title, QWidget *parent);
    QString title() const { return m_title; }

private:
    QString m_title; // immutable
};
