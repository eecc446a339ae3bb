// A locale whose decimal point is a comma (German), for the tests that hold number texts to one
// reading whatever the process locale: Windows' own form of ../CommaLocale.h.
#pragma once

#include <clocale>
#include <string>

namespace test_support {

// Switches the whole process (LC_ALL) to the comma locale for the life of the object.
class CommaLocale {
  public:
    CommaLocale() : m_Previous(std::setlocale(LC_ALL, nullptr)) {
        m_Active = std::setlocale(LC_ALL, "German_Germany.1252") != nullptr &&
                   std::localeconv()->decimal_point == std::string(",");
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_Previous.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when the locale could not be loaded: a test then fails rather than passing in "C".
    bool IsActive() const { return m_Active; }

  private:
    std::string m_Previous;
    bool m_Active = false;
};

}  // namespace test_support
