// Every message box of the program goes through ShowMessageBox, so that tests can answer
// boxes without a modal loop: a handler set with SetMessageBoxHandler receives the request and
// returns the button "pressed".
#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <functional>

struct MessageBoxRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

QMessageBox::StandardButton ShowMessageBox(
    QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    // own texts for some of the buttons
    const QMap<QMessageBox::StandardButton, QString>& buttonTexts = {});

// A short text would leave the box narrower than its caption, which the title bar then cuts:
// the box is made wide enough for the caption, as the platform's own message box is.
void FitBoxToCaption(QMessageBox& box);

// Replaces the real box (an empty handler restores it).
void SetMessageBoxHandler(MessageBoxHandler handler);

// While one of these exists, ShowMessageBox shows nothing and answers NoButton (as a box
// closed without an answer): at the end of a session nobody is there to answer a box.
class MessageBoxesSuppressed {
  public:
    MessageBoxesSuppressed();
    ~MessageBoxesSuppressed();
    MessageBoxesSuppressed(const MessageBoxesSuppressed&) = delete;
    MessageBoxesSuppressed& operator=(const MessageBoxesSuppressed&) = delete;
};

// True while a box is being shown; focus changes caused by the box are not the user's.
bool IsMessageBoxShowing();

// How many boxes have been shown so far: a caller compares two counts to learn whether
// something it ran showed one.
int MessageBoxesShown();
