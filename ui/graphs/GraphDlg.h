// What the two graph windows have in common: a modeless top-level window built from its
// dialog template around one chart control, on its own copy of a warrant.
//
// Life of a graph window: the main window constructs it with the book, the warrant copy and
// the icon, calls Create (the window is built and charted, still hidden), then PlaceAndShow.
// The window is destroyed by its close request (which records its placement in the book),
// by Enter or Esc (which do not), or at the main window's end; the object itself lives on
// until the main window deletes it.
#pragma once

#include <QIcon>
#include <QRect>
#include <cstdint>
#include <optional>

#include "DataExchange.h"
#include "WarrantBook.h"

class CMSChart;
struct ChartLook;

// The four book members that remember one kind of graph window's outer rectangle.
struct GraphPlacement {
    std::int32_t CWarrantBook::*x;
    std::int32_t CWarrantBook::*y;
    std::int32_t CWarrantBook::*width;
    std::int32_t CWarrantBook::*height;
};

class CGraphDlg : public CDialog {
    Q_OBJECT

  public:
    ~CGraphDlg() override;

    // Builds the window from its template (hidden, top-level, no owner) and runs OnInitDialog,
    // so the chart is complete before the window is first shown. Once per object.
    void Create();
    // Moves the window to the placement remembered in the book (screen pixels, outer
    // rectangle) and shows it.
    void PlaceAndShow();
    // True between Create and the window's destruction.
    bool WindowExists() const { return m_WindowExists; }

    void OnSize(int type, int cx, int cy);
    void OnClose();
    void OnOK();
    void OnCancel();

    CMSChart* Chart() const { return m_Chart; }
    QRect OuterRect() const;

    // Kinds of size change given to OnSize.
    static constexpr int SIZE_RESTORED = 0;
    static constexpr int SIZE_MINIMIZED = 1;
    static constexpr int SIZE_MAXIMIZED = 2;

  protected:
    CGraphDlg(int templateId, GraphPlacement placement, CWarrantBook* book, const QIcon& icon);

    // The base initialisation: binds the chart control. Each window's own runs it first.
    virtual bool OnInitDialog();
    void DoDataExchange(CDataExchange* pDX) override;
    // The look that the template presets for the chart.
    virtual ChartLook PresetLook() const = 0;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    // The evaluation of the copy, with the engine's error box where it asks for one. False only
    // when no volatility fits the copy's quotes: the window then draws nothing from it.
    static bool EvaluateCopy(CWarrant& warrant);
    // In place of a chart: the note that no volatility fits the quotes.
    void ShowNoVolatilityNote();

    CWarrantBook* m_pBook;

  private:
    void DestroyWindow();
    void FitPendingOuterRect();

    const int m_TemplateId;
    const GraphPlacement m_Placement;
    const QIcon m_Icon;
    bool m_Created = false;
    bool m_WindowExists = false;
    // The remembered outer rectangle, until the window's own frame is known and it is met.
    std::optional<QRect> m_PendingOuter;

  protected:
    CMSChart* m_Chart = nullptr;  // control 1035, owned by the window
};
