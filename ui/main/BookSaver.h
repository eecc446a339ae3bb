// How the main window loads and saves the book and tells the user when the settings file fails
// it: the first failure of a run in a box and the later ones not again, a question when the
// window closes, a line on standard error at the session's end.
#pragma once

#include "WarrantBook.h"

class QWidget;

class BookSaver {
  public:
    explicit BookSaver(CWarrantBook& book) : m_Book(book) {}

    // Says why the book did not load; the saves that then fail for the same reason do not say
    // it again.
    void ReportLoadFailure(QWidget* owner, const LoadResult& loaded);
    // Saves the book; the first failure of the run is reported with the file and the reason.
    bool Save(QWidget* owner);
    // Saves at the close; on failure asks whether to close without saving. True: close.
    bool SaveOrCloseAnyway(QWidget* owner);
    // Saves with nobody to answer a box: a failure goes to standard error.
    void SaveWithoutBox();

  private:
    CWarrantBook& m_Book;
    bool m_FailureReported = false;
};
