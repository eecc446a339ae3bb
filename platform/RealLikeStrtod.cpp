#include "RealLikeStrtod.h"

#include <locale.h>

#include <cstdlib>
#include <string>

double ReadRealLikeStrtod(std::string_view text) {
    // The program may run under a locale whose decimal point is ",": read as in "C".
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string terminated(text);
    if (cLocale == locale_t{}) {
        return std::strtod(terminated.c_str(), nullptr);
    }
    return ::strtod_l(terminated.c_str(), nullptr, cLocale);
}
