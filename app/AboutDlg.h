// The About box (dialog 100): the icon, the program's name and version, one line about the
// program and the button "HPへ", which opens the home page and leaves the box open; below
// them, where the settings file lies. It has no OK button; Escape or the close box of its
// caption end it.
#pragma once

#include <QDialog>

class QWidget;

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* owner = nullptr);

  private slots:
    void OnHomePage();

  private:
    void ShowSettingsFilePath();
};

// Constructs the About box, runs it modally over owner (which takes no input meanwhile) and
// destroys it as soon as it closes, so each opening starts afresh.
void ShowAboutBox(QWidget* owner);
