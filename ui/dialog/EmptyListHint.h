// A short text in the empty part of an empty list, saying how it fills (in the placeholder
// colour, wrapped to the list's width); it goes as soon as the list holds a row.
#pragma once

class QAbstractItemView;
class QString;

void ShowHintWhileEmpty(QAbstractItemView* view, const QString& hint);
