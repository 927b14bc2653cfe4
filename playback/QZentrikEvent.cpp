/*
 * Holds a playback task event of a chosen type; the copy constructor carries every payload field
 * besides the QEvent part.
 */
#include "playback/QZentrikEvent.h"

QZentrikEvent::QZentrikEvent(int type)
    : QEvent(static_cast<QEvent::Type>(type))
{}

QZentrikEvent::QZentrikEvent(const QZentrikEvent &other)
    : QEvent(other)
    , kind(other.kind)
    , result(other.result)
    , handle(other.handle)
    , code(other.code)
    , flag(other.flag)
    , text(other.text)
    , params(other.params)
{}
