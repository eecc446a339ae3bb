/*
 * Hands cell texts to ReadNumber unchanged and passes its result on.
 */
#include "ChartText.h"

#include "NumberReader.h"

std::optional<double> ParseCellNumber(const CString& text) {
    return ReadNumber(text);
}
