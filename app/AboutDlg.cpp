#include "AboutDlg.h"

#include <QApplication>
#include <QPushButton>

#include "DialogBuilder.h"
#include "Resources.h"
#include "WebLinks.h"

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
    DialogBuildOptions options;
    options.icon = LoadAppIcon();
    BuildDialog(*this, LoadDialogTemplate(IDD_ABOUTBOX), options);
    setWindowIcon(options.icon);

    if (auto* homePage = FindControlAs<QPushButton>(*this, IDC_ABOUT_HOME_PAGE)) {
        // The box's only control: Enter and Space press it, as the focused button of a dialog.
        homePage->setAutoDefault(true);
        connect(homePage, &QPushButton::clicked, this, &CAboutDlg::OnHomePage);
    }
}

void CAboutDlg::OnHomePage() {
    OpenHomePage();
}

void ShowAboutBox(QWidget* owner) {
    // Without an owner given, the window the user is working in takes no input meanwhile.
    CAboutDlg box(owner != nullptr ? owner : QApplication::activeWindow());
    box.exec();
}
