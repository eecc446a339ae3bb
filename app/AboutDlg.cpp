#include "AboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {}

void ShowAboutBox(QWidget* owner) {
    CAboutDlg box(owner);
    box.exec();
}
