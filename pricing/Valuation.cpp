#include "Valuation.h"

double YearsToExpiry(CTime, CTime) {
    return 0.0;
}
double NormalCdf(double) {
    return 0.5;
}
double WarrantValue(double, double, std::int32_t, double, double, double, double, CTime, CTime) {
    return 0.0;
}
