// Runs a part of a test in a given time zone (TZ), and puts the process's zone back after it.
#pragma once

#ifdef _WIN32
#include "win32/InTimeZone.h"  // Windows' own form
#else

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test_support {

class InTimeZone {
  public:
    explicit InTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            m_Old = old;
        }
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~InTimeZone() {
        if (m_Old) {
            ::setenv("TZ", m_Old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

  private:
    std::optional<std::string> m_Old;
};

}  // namespace test_support

#endif
