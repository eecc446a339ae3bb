#include "MessageBox.h"

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

int g_ShowingDepth = 0;

}  // namespace

QMessageBox::StandardButton ShowMessageBox(QWidget* owner, const QString& text,
                                           const QString& caption, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
    ++g_ShowingDepth;
    QMessageBox::StandardButton answer;
    if (Handler()) {
        answer = Handler()(MessageBoxRequest{owner, text, caption, icon, buttons});
    } else {
        QMessageBox box(icon, caption, text, buttons, owner);
        box.setWindowModality(Qt::ApplicationModal);
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
    }
    --g_ShowingDepth;
    return answer;
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

bool IsMessageBoxShowing() {
    return g_ShowingDepth > 0;
}
