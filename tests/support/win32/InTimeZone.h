// Runs a part of a test in a given time zone, and puts the system's zone back after it: Windows'
// own form of ../InTimeZone.h. The tests name zones as on Linux; each maps to the Windows zone
// with the same rules (an unknown name throws, so the test fails rather than runs in the wrong
// zone).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "LocalTimeZone.h"

namespace test_support {

class InTimeZone {
  public:
    explicit InTimeZone(const char* tz) {
        if (!UseWindowsTimeZone(WindowsZoneOf(tz))) {
            throw std::invalid_argument(std::string("no Windows zone for ") + tz);
        }
    }
    ~InTimeZone() { UseSystemTimeZone(); }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

    static std::wstring WindowsZoneOf(std::string_view tz) {
        struct Name {
            std::string_view tz;
            const wchar_t* windows;
        };
        static const Name names[] = {
            {"JST-9", L"Tokyo Standard Time"},
            {"Asia/Tokyo", L"Tokyo Standard Time"},
            {"CET-1CEST,M3.5.0,M10.5.0/3", L"W. Europe Standard Time"},
            {"Europe/Berlin", L"W. Europe Standard Time"},
            {"America/Sao_Paulo", L"E. South America Standard Time"},
            {"Asia/Tehran", L"Iran Standard Time"},
            {"America/Halifax", L"Atlantic Standard Time"},
            {"America/New_York", L"Eastern Standard Time"},
            {"UTC", L"UTC"},
        };
        for (const Name& name : names) {
            if (name.tz == tz) {
                return name.windows;
            }
        }
        return std::wstring(tz.begin(), tz.end());  // a Windows key name itself
    }
};

}  // namespace test_support
