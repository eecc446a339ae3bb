#include "WarrantWindowDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "DialogBuilder.h"
#include "Resources.h"
#include "ScreenPlacement.h"
#include "VolatilityFailureBox.h"
#include "WindowGeometry.h"

namespace {

// Frame thickness the window manager adds around a top-level window. Known for a window
// only once it is shown, so before that it is taken from a visible window of the program.
QSize FrameExtra(const QWidget& window) {
    if (window.isVisible()) {
        return window.frameGeometry().size() - window.geometry().size();
    }
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isWindow()) {
            return other->frameGeometry().size() - other->geometry().size();
        }
    }
    return QSize(0, 0);
}

// The outer rectangles of the program's other warrant windows on screen.
QList<QRect> OtherWindowsFrames(const QWidget& window) {
    QList<QRect> frames;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() &&
            qobject_cast<CWarrantWindowDlg*>(other) != nullptr) {
            frames << other->frameGeometry();
        }
    }
    return frames;
}

// A window never placed: beside the owner where there is room, else against the right edge of
// the available area (away from the owner's inputs on its left), its top at the owner's.
QPoint FirstPlace(const QRect& owner, const QSize& size) {
    const QScreen* screen = QGuiApplication::screenAt(owner.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return owner.topLeft();
    }
    const QRect available = screen->availableGeometry();
    if (const auto beside = BesideOwner(owner, size, available)) {
        return *beside;
    }
    return {std::max(available.left(), available.right() + 1 - size.width()),
            std::max(available.top(), owner.top())};
}

}  // namespace

QPoint Cascaded(QPoint start, const QList<QRect>& taken) {
    constexpr int kTries = 8;
    QPoint place = start;
    for (int i = 0; i < kTries; ++i) {
        const bool held = std::any_of(taken.begin(), taken.end(), [&](const QRect& r) {
            return (r.topLeft() - place).manhattanLength() < kCascadeStep.x() / 2;
        });
        if (!held) {
            return place;
        }
        place += kCascadeStep;
    }
    return start;
}

CWarrantWindowDlg::CWarrantWindowDlg(int templateId, WindowPlacement placement, CWarrantBook* book,
                                     const QIcon& icon)
    : CDialog(nullptr),
      m_pBook(book),
      m_TemplateId(templateId),
      m_Placement(placement),
      m_Icon(icon) {}

CWarrantWindowDlg::~CWarrantWindowDlg() = default;

void CWarrantWindowDlg::Create() {
    if (m_Created) {
        return;
    }
    m_Created = true;
    if (!PrepareCopy()) {
        return;
    }
    DialogBuildOptions options;
    options.customFactory = [this](const ControlTemplate&, QWidget* parent) {
        m_Content = CreateContent(parent);
        return m_Content;
    };
    BuildDialog(*this, LoadDialogTemplate(m_TemplateId), options);
    setModal(false);
    setWindowIcon(m_Icon);
    m_WindowExists = true;
    OnInitDialog();
}

bool CWarrantWindowDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

std::optional<QPoint> BesideOwner(const QRect& owner, const QSize& size, const QRect& available) {
    if (size.width() > available.width() || size.height() > available.height()) {
        return std::nullopt;
    }
    const int top =
        std::max(available.top(), std::min(owner.top(), available.bottom() + 1 - size.height()));
    if (owner.right() + size.width() <= available.right()) {
        return QPoint(owner.right() + 1, top);
    }
    if (owner.left() - size.width() >= available.left()) {
        return QPoint(owner.left() - size.width(), top);
    }
    return std::nullopt;
}

void CWarrantWindowDlg::PlaceAndShow(const QRect& ownerFrame) {
    if (!m_WindowExists) {
        return;
    }
    QRect outer(StoredWindowPosition(m_pBook->*m_Placement.x, m_pBook->*m_Placement.y),
                StoredWindowSize(m_pBook->*m_Placement.width, m_pBook->*m_Placement.height));
    const QPoint stored(m_pBook->*m_Placement.x, m_pBook->*m_Placement.y);
    if (stored == kNeverPlacedPosition && ownerFrame.isValid()) {
        outer.moveTopLeft(FirstPlace(ownerFrame, outer.size()));
    }
    outer = FitOnDesktop(outer.topLeft(), outer.size());
    outer.setSize(outer.size().expandedTo(minimumSize() + FrameExtra(*this)));
    outer.moveTopLeft(Cascaded(outer.topLeft(), OtherWindowsFrames(*this)));
    outer.moveTopLeft(PlaceOnDesktop(outer.topLeft(), outer.size()));
    move(outer.topLeft());
    resize(outer.size() - FrameExtra(*this));
    show();
    move(outer.topLeft());
    // The estimate above came from another window's frame, and a window manager may frame
    // this one differently (a sizing border the fixed main window lacks). Once this window's
    // own frame is known, make its outer rectangle the remembered one: now if the platform
    // frames at once, else when the window manager has framed it (X11 reports that later, with
    // a move), so that the remembered size does not creep a few pixels at every opening.
    m_PendingOuter = outer;
    FitPendingOuterRect();
    update();
}

void CWarrantWindowDlg::FitPendingOuterRect() {
    if (!m_PendingOuter || !isVisible()) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull()) {
        return;  // not framed yet
    }
    const QRect outer = *m_PendingOuter;
    m_PendingOuter.reset();
    if (isMinimized() || isMaximized() || isFullScreen()) {
        return;
    }
    if (frameGeometry().size() != outer.size()) {
        resize(outer.size() - frame);
    }
    if (frameGeometry().topLeft() != outer.topLeft()) {
        move(outer.topLeft());
    }
}

QRect CWarrantWindowDlg::OuterRect() const {
    return frameGeometry();
}

void CWarrantWindowDlg::OnSize(int type, int cx, int cy) {
    if (m_Content != nullptr && type != SIZE_MINIMIZED) {
        m_Content->setGeometry(0, 0, cx, cy);
    }
}

void CWarrantWindowDlg::RecordPlacement() {
    if (!m_WindowExists || isMinimized() || isMaximized() || isFullScreen()) {
        return;
    }
    const QRect outer = OuterRect();
    m_pBook->*m_Placement.x = outer.left();
    m_pBook->*m_Placement.y = outer.top();
    m_pBook->*m_Placement.width = outer.width();
    m_pBook->*m_Placement.height = outer.height();
    if (m_Placement.placed != nullptr) {
        m_pBook->*m_Placement.placed = true;
    }
}

void CWarrantWindowDlg::OnClose() {
    if (!m_WindowExists) {
        return;
    }
    RecordPlacement();
    DestroyWindow();
}

void CWarrantWindowDlg::OnOK() {
    DestroyWindow();
}

void CWarrantWindowDlg::OnCancel() {
    DestroyWindow();
}

// The content and its data go with the window; the object stays for its owner to delete.
void CWarrantWindowDlg::DestroyWindow() {
    if (!m_WindowExists) {
        return;
    }
    m_WindowExists = false;
    m_PendingOuter.reset();
    hide();
    if (m_Content != nullptr) {
        m_Content->hide();
        m_Content->deleteLater();
        m_Content = nullptr;
        OnContentDestroyed();
    }
}

bool CWarrantWindowDlg::event(QEvent* event) {
    const bool handled = CDialog::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        FitPendingOuterRect();
    }
    return handled;
}

void CWarrantWindowDlg::closeEvent(QCloseEvent* event) {
    OnClose();
    event->accept();
}

void CWarrantWindowDlg::resizeEvent(QResizeEvent* event) {
    const int type = isMinimized()   ? SIZE_MINIMIZED
                     : isMaximized() ? SIZE_MAXIMIZED
                                     : SIZE_RESTORED;
    OnSize(type, event->size().width(), event->size().height());
    CDialog::resizeEvent(event);
}

void CWarrantWindowDlg::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OnOK();
        return;
    }
    CDialog::keyPressEvent(event);  // Esc: reject()
}

void CWarrantWindowDlg::reject() {
    OnCancel();
}

int CWarrantWindowDlg::EvaluateCopy(CWarrant& warrant) {
    return warrant.Evaluate([] { ShowVolatilityFailureBox(nullptr); });
}
