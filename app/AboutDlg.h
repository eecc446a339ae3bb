// The About box (dialog 100): program name and version, one line about the program and the
// button "HPへ" that opens the home page. It has no OK button; Escape or the close box end it.
#pragma once

#include <QDialog>

class QWidget;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* owner = nullptr);
};

// Constructs the About box, runs it modally over owner and destroys it.
void ShowAboutBox(QWidget* owner);
