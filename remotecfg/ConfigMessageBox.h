// The information box of the configuration pages and their dialog: a standard
// information box with one OK button and no default button, modal over its
// parent. Every page shows its messages through showConfigMessage, so tests
// install a sink that records them instead of blocking in a modal loop.
//
// GUI thread only.
#pragma once

#include <QString>

class QWidget;

class ConfigMessageSink
{
public:
    virtual ~ConfigMessageSink() = default;
    virtual void showMessage(QWidget *parent, const QString &title, const QString &text) = 0;
};

void showConfigMessage(QWidget *parent, const QString &title, const QString &text);

// Replaces the box; null restores it. The caller keeps ownership.
void setConfigMessageSink(ConfigMessageSink *sink);
