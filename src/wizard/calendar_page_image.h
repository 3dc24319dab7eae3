#pragma once

#include <QIcon>
#include <QPixmap>

namespace dadarivo::wizard {

// The program's picture: a calendar page with a red binding strip, drawn at
// size x size pixels with no transparency (24-bit colour).
QPixmap CalendarPagePixmap(int size);

// The window icon: the same page at 32 x 32 and 16 x 16 pixels.
QIcon CalendarPageIcon();

}  // namespace dadarivo::wizard
