// Calendar time as a count of seconds since 1970-01-01 00:00:00 UTC, and spans between times.
// The count is 64-bit; every difference that fits in 32 bits behaves exactly as a 32-bit one.
// Nothing here looks at the calendar: local-calendar conversions live in platform/.
#pragma once

#include <compare>
#include <cstdint>

class CTimeSpan {
  public:
    constexpr CTimeSpan() = default;
    constexpr explicit CTimeSpan(std::int64_t seconds) : m_Seconds(seconds) {}

    constexpr std::int64_t GetTotalSeconds() const { return m_Seconds; }

    constexpr auto operator<=>(const CTimeSpan&) const = default;

  private:
    std::int64_t m_Seconds = 0;
};

class CTime {
  public:
    constexpr CTime() = default;
    constexpr explicit CTime(std::int64_t seconds) : m_Time(seconds) {}

    static CTime GetCurrentTime();

    constexpr std::int64_t GetTime() const { return m_Time; }

    constexpr CTimeSpan operator-(CTime other) const { return CTimeSpan(m_Time - other.m_Time); }
    constexpr CTime operator+(CTimeSpan span) const {
        return CTime(m_Time + span.GetTotalSeconds());
    }
    constexpr CTime operator-(CTimeSpan span) const {
        return CTime(m_Time - span.GetTotalSeconds());
    }
    constexpr CTime& operator+=(CTimeSpan span) {
        m_Time += span.GetTotalSeconds();
        return *this;
    }
    constexpr CTime& operator-=(CTimeSpan span) {
        m_Time -= span.GetTotalSeconds();
        return *this;
    }

    constexpr auto operator<=>(const CTime&) const = default;

  private:
    std::int64_t m_Time = 0;
};

// One day as a span.
inline constexpr CTimeSpan kOneDay{86400};
