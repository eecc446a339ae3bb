// What a typed position may hold. 数量 counts whole warrants, from 1 to 1,000,000,000; 0 means
// none held and clears it. 取得単価 is yen paid per warrant, from 0 (a warrant given) to
// 1,000,000,000. Anything else (a negative, a fraction of a warrant, 1e300) is refused, so a
// figure in yen never overflows the display. No Qt.
#pragma once

#include "CompareRows.h"

inline constexpr double kPositionMaximum = 1e9;

enum class PositionVerdict { Store, Clear, OutOfRange };

// For a number read from the 数量 or 取得単価 cell.
PositionVerdict JudgePosition(CompareColumn column, double value);
