// The Windows time zone behind LocalCalendar.h: the system's own, or one chosen by its key name
// (tests hold a conversion to a zone that way, as TZ does on Linux).
#pragma once

#include <string>

// Uses the zone of that key ("W. Europe Standard Time"); false, changing nothing, when the
// system knows no such zone.
bool UseWindowsTimeZone(const std::wstring& keyName);
// Back to the system's zone, read again.
void UseSystemTimeZone();
