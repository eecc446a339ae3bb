// The chart component of the two graph windows, over Qt Charts.
//
// The windows write a data grid cell by cell as "%lf" text (current row and column, 1-based),
// set pens and axis scales, and suspend drawing while they do so. When redraw is turned back
// on the grid is turned into series once:
//   - an X-Y chart: column pairs (x, y), one series per pair; the pen of pair p is item 2p - 1;
//   - a line chart: one series per column, x = row, the row labels as X-axis categories.
// Cells that do not hold a number the chart can show (text that is no number, infinite, not a
// number, absurdly large) are left out: the line breaks there.
//
// Beyond drawing, the widget reads values by pointing (a small label follows the mouse) and
// offers the picture through its context menu ("画像として保存…", "クリップボードにコピー").
// For screen readers it has the chart role, the look's name and a description of what it
// draws, renewed at every build; Ctrl+C copies its data as tab-separated text (and the picture).
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "ChartGrid.h"
#include "FileResult.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPixmap;
class QValueAxis;
class QCategoryAxis;
QT_END_NAMESPACE

enum VtChAxisId { VtChAxisIdX = 0, VtChAxisIdY = 1, VtChAxisIdY2 = 2 };

enum class ChartKind { XY, Line };

// What a dialog template presets for its chart control.
struct ChartLook {
    ChartKind kind = ChartKind::Line;
    QStringList seriesTitles;  // legend and readout names, series 1 first
    QString xTitle;            // also names the pointer's x in the readout
    QString yTitle;
    QString name{};  // what a screen reader calls the chart (the windows' titles are alike)
};

class CMSChart : public QWidget {
    Q_OBJECT

  public:
    explicit CMSChart(QWidget* parent = nullptr);
    ~CMSChart() override;

    void SetLook(const ChartLook& look);
    const ChartLook& Look() const { return m_Look; }

    // The data grid. Sizes below 0 count as 0; resizing keeps the cells that remain.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    int GetRowCount() const { return m_Grid.Rows(); }
    int GetColumnCount() const { return m_Grid.Columns(); }
    // The cell that the next SetData or SetRowLabel goes to (from 1).
    void SetRow(int row);
    void SetColumn(int column);
    // A write to a current cell outside the grid is ignored.
    void SetData(const CString& text);
    void SetRowLabel(const CString& text);
    // The current row's label in the copied data, when it is to differ from the one drawn
    // (a fuller date).
    void SetCopiedRowLabel(const CString& text);
    CString GetData() const;
    CString GetRowLabel() const;

    // Pens of series item i (from 1). Width in the component's unit: 20 thin, 40 twice as wide.
    void SetSeriesPenWidth(int item, float width);
    void SetSeriesPenColor(int item, int red, int green, int blue);

    void SetValueScaleAuto(VtChAxisId axis, bool automatic);
    void SetValueScaleMinimum(VtChAxisId axis, double minimum);
    void SetValueScaleMaximum(VtChAxisId axis, double maximum);
    void SetValueScaleMajorDivision(VtChAxisId axis, int divisions);

    // Category scale of the X axis of a line chart.
    void SetCategoryScaleAuto(bool automatic);
    void SetCategoryScaleDivisionsPerLabel(int divisions);
    void SetCategoryScaleDivisionsPerTick(int divisions);

    // The further axis setting: the axis uses a linear (not logarithmic) value scale, which
    // is the only kind this component draws.
    void SetAxisLinearScale(VtChAxisId axis);
    // The further plot setting: false lets the X and Y value axes scale independently; true
    // (the preset) gives them one common range.
    void SetUniformAxis(bool uniform);

    // Off: writes only fill the grid and nothing is drawn. On: the series are built once.
    void SetRedraw(bool on);

    // A short text shown over the plot, for a chart that has nothing to show ("" hides it).
    void SetNote(const QString& note);
    QString Note() const;

    // Reading back (the windows' callers and the tests): the grid as written.
    const ChartGrid& Grid() const { return m_Grid; }
    int BuildCount() const { return m_BuildCount; }
    QChart* Chart() const { return m_Chart; }
    QChartView* View() const { return m_View; }
    // Pen width in pixels and colour that series item i is drawn with.
    double PenWidthPixels(int item) const;
    QColor PenColor(int item) const;
    // The colour item i is drawn in: its pen's, made to stand out on the paper.
    QColor DrawnPenColor(int item) const;
    // The paper behind the plot, the axes and the legend.
    QColor Paper() const { return m_Paper; }
    // The readout text for the pointer at chart value x.
    QString ReadoutAt(double x) const;

    // The chart as a picture, as saved and copied by the context menu.
    QPixmap Picture();
    std::string PictureAsPng();
    // Written as every file the program writes (ReplaceFile.h).
    FileResult SavePicture(const QString& path);
    void CopyPicture();
    // The grid as tab-separated text, one line a row, a header line first ("" when empty).
    QString DataAsTabText() const;
    // Ctrl+C: the data as text and the picture to the clipboard.
    void CopyData();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The parts the constructor makes.
    void MakeChart();
    void MakeView();
    void MakeLabels();

    struct ValueScale {
        bool automatic = true;
        double minimum = 0.0;
        double maximum = 100.0;
        int majorDivisions = 5;
    };
    struct Pen {
        float width = 20.0f;
        QColor color;  // invalid: the preset colour of the series
    };

    void Changed();
    void Build();
    void ClearSeries();
    void BuildXY();
    void BuildLine();
    void AddSeries(int series, int penItem, const std::vector<QPointF>& points);
    void ApplyValueAxis(QValueAxis* axis, const ValueScale& scale, double dataMin,
                        double dataMax) const;
    void BuildCategoryAxis();
    // The category axis's labels, one every labelStep × m_CategoryLabelMultiple rows.
    void FillCategoryLabels();
    int CategoryLabelStep() const;
    // Labels fewer rows apart when the labels of the scale would run into each other.
    void FitCategoryLabels();
    void FitXAxisLabels();
    int SeriesCount() const;
    QString LegendText() const;
    QString SeriesTitle(int series) const;
    QStringList LineReadoutAt(double x) const;
    QStringList XYReadoutAt(double x) const;
    void ShowReadoutForPosition(const QPoint& viewportPos);
    void ShowContextMenu(const QPoint& globalPos);
    void SaveWithDialog();
    std::optional<double> ConstantColumn(int column) const;
    QString DescriptionText() const;
    void UpdateDescription();

    void ApplyPaper();

    ChartLook m_Look;
    QColor m_Paper;
    ChartGrid m_Grid;
    std::vector<CString> m_CopiedRowLabels;  // by row from 0; empty: the drawn label
    int m_Row = 1;                           // the current cell
    int m_Column = 1;
    std::vector<Pen> m_Pens;  // by item - 1
    std::array<ValueScale, 3> m_Scales;
    bool m_CategoryAuto = true;
    int m_DivisionsPerLabel = 1;
    int m_DivisionsPerTick = 1;
    bool m_UniformAxis = true;
    bool m_RedrawOn = true;
    bool m_Dirty = false;
    bool m_BuildQueued = false;
    int m_BuildCount = 0;

    QChart* m_Chart = nullptr;
    QChartView* m_View = nullptr;
    QLabel* m_Readout = nullptr;
    QLabel* m_NoteLabel = nullptr;
    QLabel* m_Legend = nullptr;
    QValueAxis* m_AxisY = nullptr;
    QValueAxis* m_AxisXValue = nullptr;
    QCategoryAxis* m_AxisXCategory = nullptr;
    int m_CategoryLabelMultiple = 1;
    std::vector<std::vector<QLineSeries*>> m_Pieces;  // by series - 1
};
