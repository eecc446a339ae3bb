/*
 * Saves the book and decides how a failure reaches the user. One flag, shared by the load report
 * and ordinary saves, keeps a run to a single box; the save at closing and the one without a box
 * neither read nor set it.
 */
#include "BookSaver.h"

#include <cstdio>

#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SettingsFileMessages.h"

void BookSaver::ReportLoadFailure(QWidget* owner, const LoadResult& loaded) {
    if (loaded.ok) {
        return;
    }
    if (IsReadingSeed()) {
        // Saves go on (into the user's file, once there is something to save): a failure of
        // theirs is a new one, and is told.
        ShowMessageBox(owner, SeedLoadFailureText(BoundReadPath(), GetProfileFilePath(), loaded),
                       owner->windowTitle(), QMessageBox::Warning);
        return;
    }
    // Set only for a failure of the user's own file; the seed branch above returns with the flag
    // clear, so a later failed save still gets its box.
    m_FailureReported = true;
    ShowMessageBox(owner, LoadFailureText(GetProfileFilePath(), loaded), owner->windowTitle(),
                   QMessageBox::Warning);
}

bool BookSaver::Save(QWidget* owner) {
    const SaveResult result = m_Book.Save();
    if (result.ok || m_FailureReported) {
        return result.ok;
    }
    // Set before the box opens, so a save made while it is up fails silently.
    m_FailureReported = true;
    ShowMessageBox(owner, SaveFailureText(GetProfileFilePath(), result, IDS_CHANGES_NOT_KEPT),
                   owner->windowTitle(), QMessageBox::Warning);
    return false;
}

// Asks at each failed close, even if a failure was already reported, because the answer decides
// whether the window closes.
bool BookSaver::SaveOrCloseAnyway(QWidget* owner) {
    const SaveResult result = m_Book.Save();
    if (result.ok) {
        return true;
    }
    const auto answer = ShowMessageBox(
        owner, SaveFailureText(GetProfileFilePath(), result, IDS_QUIT_WITHOUT_SAVING),
        owner->windowTitle(), QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void BookSaver::SaveWithoutBox() {
    if (const SaveResult saved = m_Book.Save(); !saved.ok) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(SaveFailureLine(GetProfileFilePath(), saved)));
    }
}
