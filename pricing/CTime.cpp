/*
 * Takes the current time from the system clock in whole seconds.
 */
#include "CTime.h"

#include <ctime>

CTime CTime::GetCurrentTime() {
    return CTime(std::time(nullptr));
}
