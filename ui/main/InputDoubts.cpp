/*
 * Finds doubtful inputs in an evaluated warrant and shows them as field marks. DoubtsOf only
 * compares values and DoubtOfForecastDate picks at most one date doubt; MarkDoubts then puts the
 * result on the controls.
 */
#include "InputDoubts.h"

#include <QDateTime>
#include <QWidget>

#include "DataExchange.h"
#include "DialogBuilder.h"
#include "FieldLook.h"
#include "Resources.h"

namespace {

QDate DayOf(CTime time) {
    return ToQDateTime(time).date();
}

ForecastDateDoubt DoubtOfForecastDate(const CWarrant& w) {
    if (w.m_ForecastMode < 0 || w.m_ForecastMode >= kForecastModeCount) {
        return ForecastDateDoubt::None;  // no forecast: its date is not used
    }
    const QDate forecast = DayOf(w.m_ForecastDate);
    // Tested first, so it wins when both hold: with today the 10th, expiry the 5th and forecast
    // the 7th, the answer is BeforeToday. Equal days raise no doubt.
    if (forecast < DayOf(w.m_Today)) {
        return ForecastDateDoubt::BeforeToday;
    }
    if (forecast > DayOf(w.m_Expiry)) {
        return ForecastDateDoubt::AfterExpiry;
    }
    return ForecastDateDoubt::None;
}

}  // namespace

InputDoubts DoubtsOf(const CWarrant& shown, EvaluationFailure failure) {
    InputDoubts doubts;
    // Equal quotes are not marked; m_PriceL 12 with m_PriceH 10 is, provided the spread was
    // evaluated.
    doubts.bidAboveAsk = SpreadEvaluated(failure) && shown.m_PriceL > shown.m_PriceH;
    doubts.forecastDate = DoubtOfForecastDate(shown);
    return doubts;
}

// Both fields are set on every call, an empty text clearing the mark, so none lingers from the
// warrant shown before.
void MarkDoubts(QWidget& window, const InputDoubts& doubts) {
    QWidget* spread = FindControl(window, IDC_SPREAD);
    SetFieldMark(spread, doubts.bidAboveAsk ? LoadResString(IDS_MARK_BID_ABOVE_ASK) : QString());
    QWidget* forecastDate = FindControl(window, IDC_FORECAST_DATE);
    switch (doubts.forecastDate) {
        case ForecastDateDoubt::BeforeToday:
            SetFieldMark(forecastDate, LoadResString(IDS_MARK_FORECAST_BEFORE_TODAY));
            break;
        case ForecastDateDoubt::AfterExpiry:
            SetFieldMark(forecastDate, LoadResString(IDS_MARK_FORECAST_AFTER_EXPIRY),
                         MarkSource::Window, MarkKind::Note);
            break;
        case ForecastDateDoubt::None:
            SetFieldMark(forecastDate, QString());
            break;
    }
}
