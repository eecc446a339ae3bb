/*
 * Shows a warrant's recorded days as charts and hands them out as text. PrepareCopy gathers the
 * rows, their figures and today's volatility, and has to run before Title, CreateContent and
 * Sheet, which only read what it stored. Copying and saving both take their cells from Sheet, so
 * the clipboard and the file hold the same table.
 */
#include "HistoryDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "HistoryCharts.h"
#include "NumberText.h"
#include "QuotesHistory.h"
#include "Resources.h"
#include "SaveWithDialog.h"

namespace {

constexpr WindowPlacement kHistoryPlacement = {
    &CWarrantBook::m_WinHistoryX, &CWarrantBook::m_WinHistoryY, &CWarrantBook::m_WinHistorySX,
    &CWarrantBook::m_WinHistorySY, &CWarrantBook::m_HistoryPlaced};

std::string Cell(double value) {
    return FormatNumber(value);
}

std::string Text(int id) {
    return LoadResString(id).toStdString();
}

}  // namespace

CHistoryDlg::CHistoryDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon,
                         QuotesHistory* history)
    : CWarrantWindowDlg(IDD_HISTORY, kHistoryPlacement, book, icon),
      m_WarrantCopy(warrant),
      m_History(history) {}

CHistoryDlg::~CHistoryDlg() = default;

// Returns true even without a history or a volatility: the window then opens with a note instead
// of charts, or with a shorter title.
bool CHistoryDlg::PrepareCopy() {
    const HistoryIdentity identity = IdentityOf(m_WarrantCopy);
    if (m_History != nullptr) {
        m_Rows = m_History->Rows(identity);
    }
    m_Points = HistoryPoints(m_Rows, m_WarrantCopy);
    // Evaluated on a second copy, so that m_WarrantCopy stays as it was handed over.
    CWarrant evaluated = m_WarrantCopy;
    if (EvaluateForShow(evaluated) == EvaluationFailure::None) {
        m_Volatility = evaluated.m_Volatility;
        // The percentile is looked up only once a volatility is solved, so Title can test the
        // volatility first and the percentile after it.
        if (m_History != nullptr) {
            m_Percentile = m_History->VolatilityPercentile(
                identity, LocalDayNumber(m_WarrantCopy.m_Today), *m_Volatility);
        }
    }
    return true;
}

// A volatility of 27.68 reads 27.7 and a percentile of 35.2 reads 35. The texts go into one arg
// call, which fills the places in a single pass, so a warrant name that contains %2 is left as it
// is.
QString CHistoryDlg::Title() const {
    const QString name = QString::fromStdString(m_WarrantCopy.m_Name);
    if (!m_Volatility) {
        return LoadResString(IDS_HISTORY_TITLE).arg(name);
    }
    const QString iv = QString::number(*m_Volatility, 'f', 1);
    if (!m_Percentile) {
        return LoadResString(IDS_HISTORY_TITLE_VOLATILITY).arg(name, iv);
    }
    return LoadResString(IDS_HISTORY_TITLE_PERCENTILE)
        .arg(name, iv, QString::number(*m_Percentile, 'f', 0));
}

bool CHistoryDlg::OnInitDialog() {
    CWarrantWindowDlg::OnInitDialog();
    setWindowTitle(Title());
    return true;
}

QWidget* CHistoryDlg::CreateContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    // Without a day m_Charts stays null and both buttons are disabled.
    if (m_Points.empty()) {
        auto* note = new QLabel(LoadResString(IDS_HISTORY_EMPTY), content);
        note->setObjectName(QStringLiteral("historyNote"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        layout->addWidget(note, 1);
    } else {
        m_Charts = new HistoryCharts(m_Points, content);
        layout->addWidget(m_Charts, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* copy = new QPushButton(LoadResString(IDS_COMPARE_COPY), content);
    copy->setObjectName(QStringLiteral("historyCopy"));
    auto* save = new QPushButton(LoadResString(IDS_COMPARE_SAVE_CSV), content);
    save->setObjectName(QStringLiteral("historySaveCsv"));
    copy->setEnabled(!m_Points.empty());
    save->setEnabled(!m_Points.empty());
    buttons->addWidget(copy);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &CHistoryDlg::OnCopy);
    connect(save, &QPushButton::clicked, this, &CHistoryDlg::OnSaveCsv);
    auto* copyKey = new QShortcut(QKeySequence::Copy, content);
    // Ctrl+C copies the table only while the focus is inside this content.
    copyKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKey, &QShortcut::activated, this, &CHistoryDlg::OnCopy);
    return content;
}

// The charts are a child of the content and are deleted with it, so the pointer must be dropped
// for Charts to return null.
void CHistoryDlg::OnContentDestroyed() {
    m_Charts = nullptr;
}

PriceSheet CHistoryDlg::Sheet() const {
    // The gain column depends on the warrant, not on the single day, which gives every row as many
    // cells as the header. A day without a gain gets an empty cell.
    const bool position = m_WarrantCopy.m_Quantity && m_WarrantCopy.m_CostPrice;
    std::vector<std::string> header{Text(IDS_HISTORY_DAY),   Text(IDS_HISTORY_BID),
                                    Text(IDS_HISTORY_ASK),   Text(IDS_HISTORY_MID),
                                    Text(IDS_HISTORY_STOCK), Text(IDS_HISTORY_VOLATILITY)};
    if (position) {
        header.push_back(Text(IDS_HISTORY_GAIN));
    }
    PriceSheet sheet{header};
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const QuoteRow& row = m_Rows[i];
        // Rows and points are paired by index, so HistoryPoints has to yield one point per row in
        // the same order.
        const HistoryPoint& point = m_Points[i];
        // The cells follow the order of the header; a change to one needs the same change to the
        // other. A day whose volatility is absent gets a text in place of a number.
        std::vector<std::string> cells{
            DayText(row.day).toStdString(),
            Cell(row.bid),
            Cell(row.ask),
            Cell(point.mid),
            Cell(row.stockPrice),
            row.volatility ? Cell(*row.volatility) : Text(IDS_HISTORY_NO_SOLVE)};
        if (position) {
            cells.push_back(point.gain ? Cell(*point.gain) : std::string());
        }
        sheet.push_back(std::move(cells));
    }
    return sheet;
}

void CHistoryDlg::OnCopy() {
    // The disabled button does not cover the shortcut, which still arrives here when there is no
    // day.
    if (m_Points.empty()) {
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(SheetAsTabText(Sheet())));
}

void CHistoryDlg::OnSaveCsv() {
    if (m_Points.empty()) {
        return;
    }
    const QString name = LoadResString(IDS_HISTORY_FILE_NAME) + QLatin1Char('-') +
                         QString::fromStdString(m_WarrantCopy.m_Name) + QStringLiteral(".csv");
    // The suggested path is in the home directory; the callback supplies the CSV text.
    SaveWithDialog(this, SavedFileKind::Csv, QDir::home().filePath(name),
                   [this] { return SheetAsCsv(Sheet()); });
}
