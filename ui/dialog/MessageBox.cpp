/*
 * Asks the user a question in a modal box, or lets an installed handler answer instead, and keeps
 * count of it. ShowMessageBox checks for suppression first, then counts the box, then takes the
 * answer from the handler or the real dialog. The counters are shared by the whole program and
 * read by the small functions at the end.
 */
#include "MessageBox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>

namespace {

// What a title bar takes beside its caption: the window icon, three buttons and padding.
constexpr int kTitleBarChrome = 120;

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

// A depth and not a flag, since a box can open while another runs its event loop: after 1, 2, 1
// one is still showing.
int g_ShowingDepth = 0;
int g_SuppressedDepth = 0;
int g_ShownCount = 0;

}  // namespace

QMessageBox::StandardButton ShowMessageBox(
    QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons,
    const QMap<QMessageBox::StandardButton, QString>& buttonTexts) {
    // Returns before either count changes, so a suppressed box is neither showing nor shown, and
    // the handler is not asked.
    if (g_SuppressedDepth > 0) {
        return QMessageBox::NoButton;
    }
    ++g_ShowingDepth;
    ++g_ShownCount;
    QMessageBox::StandardButton answer;
    if (Handler()) {
        answer = Handler()(MessageBoxRequest{owner, text, caption, icon, buttons, buttonTexts});
    } else {
        QMessageBox box(icon, caption, text, buttons, owner);
        for (auto label = buttonTexts.begin(); label != buttonTexts.end(); ++label) {
            // A text for a button the box does not have finds null here and is ignored.
            if (QAbstractButton* button = box.button(label.key())) {
                button->setText(label.value());
            }
        }
        FitBoxToCaption(box);
        box.setWindowModality(Qt::ApplicationModal);
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
    }
    --g_ShowingDepth;
    return answer;
}

void FitBoxToCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarChrome;
    // An empty row below the last, spanning all columns, forces the width without adding height of
    // its own: a caption of 200 pixels asks for 320.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

MessageBoxesSuppressed::MessageBoxesSuppressed() {
    ++g_SuppressedDepth;
}

MessageBoxesSuppressed::~MessageBoxesSuppressed() {
    --g_SuppressedDepth;
}

bool IsMessageBoxShowing() {
    return g_ShowingDepth > 0;
}

int MessageBoxesShown() {
    return g_ShownCount;
}
