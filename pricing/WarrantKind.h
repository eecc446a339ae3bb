// A warrant's kind. The settings file keeps it as a number ("Call"): 0 is a call and every
// other number a put, so a number written by hand loads as the put it has always meant; the
// book turns the number into a kind once, at load. The window's radio buttons are in this
// order.
#pragma once

#include <cstdint>

enum class WarrantKind : std::int32_t {
    Call = 0,
    Put = 1,
};

constexpr bool IsCall(WarrantKind kind) {
    return kind == WarrantKind::Call;
}

// The kind a stored number means.
constexpr WarrantKind KindOfNumber(long long number) {
    return number == 0 ? WarrantKind::Call : WarrantKind::Put;
}
