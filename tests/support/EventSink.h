// Receives the events the library callbacks post (the platform's messages
// are only handled while a receiver is set) and drops them; each event frees
// its own record.
#pragma once

#include <QObject>

class EventSink : public QObject
{
};
