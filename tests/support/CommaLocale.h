// A locale whose decimal point is a comma (de_DE.UTF-8), for the tests that hold number texts to
// one reading whatever the process locale. The tests' build compiles it into the build folder
// with localedef, so it is there whether or not the machine has it installed.
#pragma once

#ifdef _WIN32
#include "win32/CommaLocale.h"  // Windows' own form
#else

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

// Switches the whole process (LC_ALL) to the comma locale for the life of the object.
class CommaLocale {
  public:
    CommaLocale() : m_Previous(std::setlocale(LC_ALL, nullptr)) {
        if (const char* path = std::getenv("LOCPATH")) {
            m_PreviousPath = path;
        }
        ::setenv("LOCPATH", POTERIMA_COMMA_LOCALE_DIR, 1);
        m_Active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                   std::localeconv()->decimal_point == std::string(",");
    }
    ~CommaLocale() {
        if (m_PreviousPath) {
            ::setenv("LOCPATH", m_PreviousPath->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
        std::setlocale(LC_ALL, m_Previous.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when the locale could not be loaded: a test then fails rather than passing in "C".
    bool IsActive() const { return m_Active; }

  private:
    std::string m_Previous;
    std::optional<std::string> m_PreviousPath;
    bool m_Active = false;
};

}  // namespace test_support

#endif  // _WIN32
