// The commands of the main window's undo stack. Each holds what it needs to do and undo one
// change (the records themselves, not the fields) and calls the window's book changes, which
// call the book's own operations; the book knows nothing of undo.
#pragma once

#include <QUndoCommand>

#include "Warrant.h"

class CSimulatorDlg;

// A record stored over slot index (calculate, leaving a field, a date, call or put).
QUndoCommand* NewStoreCommand(CSimulatorDlg& window, int index, const CWarrant& before,
                              const CWarrant& after);
// A warrant added at index (追加).
QUndoCommand* NewInsertCommand(CSimulatorDlg& window, int index, const CWarrant& record);
// The warrant at index deleted (削除).
QUndoCommand* NewRemoveCommand(CSimulatorDlg& window, int index, const CWarrant& record);
// The warrant at from moved one row up or down to to (上へ, 下へ).
QUndoCommand* NewMoveCommand(CSimulatorDlg& window, int from, int to, const CString& name);
