// A warrant's kind. The number is what the record and the settings file ("Call") keep, and the
// position of the window's radio button: 0 is a call and every other number a put, so a number
// written by hand loads as the put it has always meant.
#pragma once

#include <cstdint>

enum WarrantKind : std::int32_t {
    kCall = 0,
    kPut = 1,
};

constexpr bool IsCall(std::int32_t kind) {
    return kind == kCall;
}
