#include "AboutDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QtMath>

#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "ModalDialog.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "WebLinks.h"

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
    DialogBuildOptions options;
    options.icon = LoadAppIcon();
    BuildDialog(*this, LoadDialogTemplate(IDD_ABOUTBOX), options);
    setWindowIcon(options.icon);
    // A fixed box: the window manager offers no maximise (nor minimise) for it.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    if (auto* homePage = FindControlAs<QPushButton>(*this, IDC_ABOUT_HOME_PAGE)) {
        // The box's only control: Enter and Space press it, as the focused button of a dialog.
        homePage->setAutoDefault(true);
        connect(homePage, &QPushButton::clicked, this, &CAboutDlg::OnHomePage);
    }
    ShowSettingsFilePath();
}

void CAboutDlg::ShowSettingsFilePath() {
    // Below the box's own rows, as wide as they are. A path has no blanks to break at, so it
    // wraps anywhere; the box grows to hold all of it, and it can be selected and copied whole.
    const DialogUnits units(font());
    const QRect row = units.ToPixels(7, 32, 159, 8);
    auto* path = new QTextEdit(this);
    path->setObjectName(QStringLiteral("settingsFilePath"));
    path->setPlainText(
        LoadResString(IDS_SETTINGS_FILE_LINE).arg(QString::fromStdString(GetProfileFilePath())));
    path->setReadOnly(true);
    path->setAccessibleName(LoadResString(IDS_A11Y_SETTINGS_FILE));
    path->setFocusPolicy(Qt::ClickFocus);  // Tab and Enter stay with "HPへ"
    path->setFrameShape(QFrame::NoFrame);
    path->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    path->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    path->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    path->viewport()->setAutoFillBackground(false);
    path->document()->setDocumentMargin(0);
    path->document()->setTextWidth(row.width());
    const int height = qCeil(path->document()->size().height());
    path->setGeometry(row.x(), row.y(), row.width(), height);
    setFixedSize(width(), row.y() + height + units.ToPixelsY(6));
}

void CAboutDlg::OnHomePage() {
    OpenHomePage();
}

void ShowAboutBox(QWidget* owner) {
    // Without an owner given, the window the user is working in takes no input meanwhile.
    CAboutDlg box(owner != nullptr ? owner : QApplication::activeWindow());
    RunModal(box);
}
