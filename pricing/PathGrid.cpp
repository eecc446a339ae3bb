#include "PathGrid.h"

PathGrid ComputePathGrid(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
                         int nDays) {
    (void)evaluatedCopy;
    (void)savedToday;
    (void)savedMidPrice;
    (void)nDays;
    return {};
}
