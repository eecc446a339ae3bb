// What the windows the main window opens on a warrant have in common (the graph windows, the
// price table): a modeless top-level window built from its dialog template around one
// control that fills it, on its own copy of a warrant, its placement remembered in the book.
//
// Life of such a window: the main window constructs it with the book, the warrant copy and
// the icon, calls Create (the window is built and filled, still hidden), then PlaceAndShow.
// The window is destroyed by its close request (which records its placement in the book),
// by Enter or Esc (which do not), or at the main window's end; the object itself lives on
// until the main window deletes it.
#pragma once

#include <QIcon>
#include <QList>
#include <QRect>
#include <cstdint>
#include <optional>

#include "DataExchange.h"
#include "WarrantBook.h"

// The four book members that remember one kind of window's outer rectangle, and the flag that
// says it has been placed (null for a kind whose section is always written).
struct WindowPlacement {
    std::int32_t CWarrantBook::*x;
    std::int32_t CWarrantBook::*y;
    std::int32_t CWarrantBook::*width;
    std::int32_t CWarrantBook::*height;
    bool CWarrantBook::*placed;
};

// Where a window of the given outer size goes beside the owner's outer rectangle: to its right,
// else to its left, its top at the owner's (moved up as far as needed to stay on the screen);
// nothing when neither side of the available screen area has room.
std::optional<QPoint> BesideOwner(const QRect& owner, const QSize& size, const QRect& available);

// The first of start, start + step, start + 2 step, ... whose top-left no rectangle of taken
// holds (a few tries, then start).
QPoint Cascaded(QPoint start, const QList<QRect>& taken);
inline constexpr QPoint kCascadeStep{32, 32};

// The book's position of a window kind that has never been placed.
inline constexpr QPoint kNeverPlacedPosition{1, 1};

class CWarrantWindowDlg : public CDialog {
    Q_OBJECT

  public:
    ~CWarrantWindowDlg() override;

    // Builds the window from its template (hidden, top-level, no owner) and runs OnInitDialog,
    // so its content is complete before the window is first shown. Once per object. A window
    // whose PrepareCopy refuses is not built at all (WindowExists stays false).
    void Create();
    // Moves the window to the placement remembered in the book (device-independent pixels,
    // outer rectangle) and shows it. A window of a kind never placed yet (the book's default
    // position) opens beside the owner's outer rectangle instead: to its side where the screen
    // has room, else at the screen's right edge. A place off every screen comes back onto the
    // nearest one, and a place another of the program's windows already holds steps down and
    // right, so that windows never pile up on one spot.
    void PlaceAndShow(const QRect& ownerFrame = QRect());
    // True between Create and the window's destruction.
    bool WindowExists() const { return m_WindowExists; }

    void OnSize(int type, int cx, int cy);
    void OnClose();
    void OnOK();
    void OnCancel();

    QRect OuterRect() const;
    // Records the window's outer rectangle in the book, unless the window is minimised,
    // maximised or full screen (then the placement before stays). The close does it; a window
    // that stays open to the end is told by the main window before its last save.
    void RecordPlacement();

    // Kinds of size change given to OnSize.
    static constexpr int SIZE_RESTORED = 0;
    static constexpr int SIZE_MINIMIZED = 1;
    static constexpr int SIZE_MAXIMIZED = 2;

  protected:
    CWarrantWindowDlg(int templateId, WindowPlacement placement, CWarrantBook* book,
                      const QIcon& icon);

    // Runs before the window is built; false: the window is not opened.
    virtual bool PrepareCopy() { return true; }
    // The widget of the template's one custom control, which fills the client area.
    virtual QWidget* CreateContent(QWidget* parent) = 0;
    // The content is gone with the window (deleted later); drop every pointer into it.
    virtual void OnContentDestroyed() {}
    // The base initialisation: binds the controls. Each window's own runs it first.
    virtual bool OnInitDialog();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    // The evaluation of the copy, with the engine's error box where it asks for one; returns
    // Evaluate's result.
    static int EvaluateCopy(CWarrant& warrant);

    CWarrantBook* m_pBook;

  private:
    void DestroyWindow();
    void FitPendingOuterRect();

    const int m_TemplateId;
    const WindowPlacement m_Placement;
    const QIcon m_Icon;
    bool m_Created = false;
    bool m_WindowExists = false;
    // The remembered outer rectangle, until the window's own frame is known and it is met.
    std::optional<QRect> m_PendingOuter;
    QWidget* m_Content = nullptr;  // owned by the window
};
