#pragma once

// Identifiers of the Windows program's resources, shared by the resource
// script and the window that loads them.
#define DADARIVO_ICON_CALENDAR_PAGE 1
#define DADARIVO_BITMAP_CALENDAR_PAGE 2
