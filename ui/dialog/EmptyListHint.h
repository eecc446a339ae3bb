// A short text in the empty part of an empty list, saying how it fills (in the placeholder
// colour, wrapped to the list's width); it goes as soon as the list holds a row.
#pragma once

class QAbstractItemView;
class QString;

void ShowHintWhileEmpty(QAbstractItemView* view, const QString& hint);

// How long a flashed hint stays highlighted.
inline constexpr int kHintFlashMilliseconds = 1500;

// Shows the hint highlighted (the selection colours) for a moment, for a command that an empty
// list leaves nothing to act on; the timer belongs to the list and never blocks.
void FlashEmptyListHint(QAbstractItemView* view);
