/*
 * Shows what pasted quote cells would change in the book and lets the user correct which column
 * holds which field. The cells and m_Layout go through PlanQuotes into m_Plan, and the preview,
 * the summary and the apply button are all drawn from that plan. A change of the mapping runs
 * Replan, while the box for new warrants only redraws, since it chooses among rows already
 * planned. The dialog leaves the book as it is: Records and NewWarrants hand out the outcome.
 */
#include "QuotesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DateTyping.h"
#include "DialogBuilder.h"
#include "LocalCalendar.h"
#include "NumberText.h"
#include "Resources.h"

namespace {

using F = QuoteField;

// The preview's columns after 行, 状態 and 銘柄: the fields a row can change.
constexpr F kShownFields[] = {F::PriceL, F::PriceH, F::StockPrice, F::Today, F::Code};
// Must agree with the headers that FillPreview puts before the fields and with columns 0 to 2 that
// the row fillers write.
constexpr int kFixedColumns = 3;

QString FieldName(F field) {
    if (field == F::None) {
        return LoadResString(IDS_QUOTES_FIELD_NONE);
    }
    // The field names are numbered in enum order from Code on, so the field after Code takes the
    // second string; None lies outside that run.
    return LoadResString(IDS_QUOTES_FIELD_FIRST + static_cast<int>(field) -
                         static_cast<int>(F::Code));
}

// Month and day are padded to two digits, so month 3 is written 03. A time without a local date
// gives an empty text.
QString DayText(CTime day) {
    const std::optional<LocalDate> date = LocalDateOf(day.GetTime());
    return date ? QStringLiteral("%1/%2/%3")
                      .arg(date->year)
                      .arg(date->month, 2, 10, QLatin1Char('0'))
                      .arg(date->day, 2, 10, QLatin1Char('0'))
                : QString();
}

// A field added to kShownFields needs a case here, or its preview cells stay empty.
QString ValueText(F field, const CWarrant& w) {
    switch (field) {
        case F::PriceL:
            return QString::fromStdString(FormatNumber(w.m_PriceL));
        case F::PriceH:
            return QString::fromStdString(FormatNumber(w.m_PriceH));
        case F::StockPrice:
            return QString::fromStdString(FormatNumber(w.m_StockPrice));
        case F::Today:
            return DayText(w.m_Today);
        case F::Code:
            return QString::fromStdString(w.m_Code);
        default:
            return {};
    }
}

QString MatchText(const PastedRow& row) {
    switch (row.match) {
        case QuoteMatch::Matched:
            // A matched row whose values equal the book's is reported as unchanged.
            return LoadResString(row.changed.empty() ? IDS_QUOTES_UNCHANGED : IDS_QUOTES_CHANGED);
        case QuoteMatch::Unmatched:
            return LoadResString(IDS_QUOTES_UNMATCHED);
        case QuoteMatch::Ambiguous:
            return LoadResString(IDS_QUOTES_AMBIGUOUS);
        case QuoteMatch::Repeated:
            return LoadResString(IDS_QUOTES_REPEATED);
    }
    return {};
}

// What the window's own CSV writes (its headers and words come from the same table).
OwnCsvWords OwnCsvWordsOfStrings() {
    OwnCsvWords words;
    // These are the header strings CompareModel shows, so a sheet written by that window can be
    // recognised whatever language the strings are in.
    for (CompareColumn column :
         {CompareColumn::Kind, CompareColumn::StrikePrice, CompareColumn::DaysLeft,
          CompareColumn::Quantity, CompareColumn::CostPrice}) {
        words.headers.emplace_back(
            column,
            LoadResString(IDS_COMPARE_HEADER_FIRST + static_cast<int>(column)).toStdString());
    }
    words.call = LoadResString(IDS_CALL).toStdString();
    words.put = LoadResString(IDS_PUT).toStdString();
    words.total = LoadResString(IDS_COMPARE_TOTAL).toStdString();
    return words;
}

// Why an unmatched row is no new warrant, or that it can be one.
QString UnmatchedText(const PastedRow& row, bool adding) {
    if (row.newWarrant) {
        return LoadResString(adding ? IDS_QUOTES_NEW_ADDED : IDS_QUOTES_NEW_ADDABLE);
    }
    // Used by the missing and unreadable faults, the ones that name a column.
    const QString column =
        LoadResString(IDS_COMPARE_HEADER_FIRST + static_cast<int>(row.faultColumn));
    switch (row.newFault) {
        case NewWarrantFault::NotRead:
            // No particular reason to give, so the row gets the general text after the switch.
            break;
        case NewWarrantFault::TotalRow:
            return LoadResString(IDS_QUOTES_NEW_TOTAL);
        case NewWarrantFault::Missing:
            return LoadResString(IDS_QUOTES_NEW_MISSING).arg(column);
        case NewWarrantFault::Unreadable:
            return LoadResString(IDS_QUOTES_NEW_UNREADABLE).arg(column);
    }
    return LoadResString(IDS_QUOTES_UNMATCHED);
}

bool Has(const std::vector<F>& fields, F field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

}  // namespace

// Accepts a cell only if the whole of it reads as a date, and returns that day's local midnight. A
// string_view need not end in a null character, hence the explicit size.
std::optional<CTime> ReadQuoteDate(std::string_view cell) {
    const std::optional<DateParts> parts =
        ReadWholeDate(FoldedDateText(QString::fromUtf8(cell.data(), qsizetype(cell.size()))));
    // Turns away dates the calendar does not have, such as day 31 of a month with 30 days.
    if (!parts || !parts->Date().isValid()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> midnight =
        LocalMidnight(parts->year, parts->month, parts->day);
    return midnight ? std::optional<CTime>(CTime(*midnight)) : std::nullopt;
}

// The order matters: the context supplies the date reader for the guess, the guessed layout must
// exist before BuildDialog makes the column boxes, and Replan comes last because it writes into
// those widgets. m_Book is a span and owns nothing, so the warrants must outlive the dialog.
CQuotesDlg::CQuotesDlg(QuoteCells cells, std::span<const CWarrant> book, CTime today,
                       QWidget* parent)
    : QDialog(parent), m_Cells(std::move(cells)), m_Book(book) {
    setObjectName(QStringLiteral("quotesDialog"));
    m_Context = {.today = today, .readDate = ReadQuoteDate, .ownCsv = OwnCsvWordsOfStrings()};
    m_Layout = GuessQuoteLayout(m_Cells, m_Book, m_Context.readDate);
    DialogBuildOptions options;
    options.customFactory = [this](const ControlTemplate&, QWidget* content) {
        return MakeContent(content);
    };
    BuildDialog(*this, LoadDialogTemplate(IDD_QUOTES), options);
    m_Content->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, no stop of its own
    Replan();
}

void CQuotesDlg::resizeEvent(QResizeEvent* event) {
    // The one control of the template fills the window; its layout grows the rows.
    if (m_Content != nullptr) {
        m_Content->setGeometry(rect());
    }
    QDialog::resizeEvent(event);
}

// Widgets are created from top to bottom, which is also Qt's default tab order.
QWidget* CQuotesDlg::MakeContent(QWidget* parent) {
    m_Content = new QWidget(parent);
    auto* layout = new QVBoxLayout(m_Content);
    layout->addWidget(MakeMapping(m_Content));
    m_Preview = new QTableWidget(m_Content);
    m_Preview->setObjectName(QStringLiteral("quotesPreview"));
    m_Preview->setAccessibleName(LoadResString(IDS_QUOTES_A11Y_ROWS));
    m_Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Preview->verticalHeader()->hide();
    m_Preview->setWordWrap(false);
    m_Preview->setTabKeyNavigation(false);  // Tab leaves the rows (read, not typed into)
    // The stretch gives the preview all the spare height.
    layout->addWidget(m_Preview, 1);
    m_Summary = new QLabel(m_Content);
    m_Summary->setObjectName(QStringLiteral("quotesSummary"));
    layout->addWidget(m_Summary);
    m_AddNew = new QCheckBox(m_Content);
    m_AddNew->setObjectName(QStringLiteral("quotesAddNew"));
    // The plan does not depend on this box, so only what is drawn from it is renewed.
    connect(m_AddNew, &QCheckBox::toggled, this, [this] {
        FillPreview();
        ShowSummary();
        UpdateApply();
    });
    layout->addWidget(m_AddNew);
    auto* buttons = new QDialogButtonBox(m_Content);
    m_Apply = buttons->addButton(LoadResString(IDS_QUOTES_APPLY), QDialogButtonBox::AcceptRole);
    buttons->addButton(LoadResString(IDS_QUOTES_CANCEL), QDialogButtonBox::RejectRole);
    // Accepting just closes the dialog; the chosen changes are then read from Records and
    // NewWarrants.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    return m_Content;
}

// The header box and one field box per pasted column, each under its column's first cell
// (the label a screen reader reads it by).
QWidget* CQuotesDlg::MakeMapping(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    m_Header = new QCheckBox(LoadResString(IDS_QUOTES_HEADER_ROW), box);
    // Set before the connection below, since a toggle now would run Replan while the preview does
    // not exist yet.
    m_Header->setChecked(m_Layout.header);
    connect(m_Header, &QCheckBox::toggled, this, [this](bool on) {
        m_Layout.header = on;
        Replan();
    });
    grid->addWidget(m_Header, 1, 0);
    for (std::size_t c = 0; c < m_Layout.columns.size(); ++c) {
        auto* fields = new QComboBox(box);
        fields->setObjectName(QStringLiteral("quotesColumn%1").arg(c));
        // The first row may have fewer cells than the layout has columns; such a column gets an
        // empty label.
        const QString first = m_Cells.empty() || c >= m_Cells.front().size()
                                  ? QString()
                                  : QString::fromStdString(m_Cells.front()[c]).trimmed();
        const QString place = LoadResString(IDS_QUOTES_A11Y_COLUMN).arg(c + 1).arg(first);
        fields->setToolTip(place);
        fields->setAccessibleName(place);
        // None must stay the first entry, because SetColumnField clears a box by choosing index 0.
        fields->addItem(FieldName(F::None), static_cast<int>(F::None));
        for (F field : kQuoteFields) {
            fields->addItem(FieldName(field), static_cast<int>(field));
        }
        fields->setCurrentIndex(fields->findData(static_cast<int>(m_Layout.columns[c])));
        // activated is sent for the user's choice and not for setCurrentIndex, so SetColumnField
        // can set the boxes without calling itself again.
        connect(fields, &QComboBox::activated, this, [this, c, fields] {
            SetColumnField(static_cast<int>(c), static_cast<F>(fields->currentData().toInt()));
        });
        auto* label = new QLabel(box);
        label->setText(
            label->fontMetrics().elidedText(first, Qt::ElideRight, fields->sizeHint().width()));
        label->setBuddy(fields);
        // Grid column 0 belongs to the header box, so pasted column c sits at c + 1.
        const int column = static_cast<int>(c) + 1;
        grid->addWidget(label, 0, column);
        grid->addWidget(fields, 1, column);
        m_Fields.push_back(fields);
    }
    // An empty column after the last takes the spare width and keeps the boxes together at the
    // left.
    grid->setColumnStretch(static_cast<int>(m_Layout.columns.size()) + 1, 1);
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // its boxes take the focus, and scroll into sight
    // Leaves room for the horizontal scroll bar, so that it does not cover the boxes when many
    // columns were pasted.
    scroll->setFixedHeight(box->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

// Keeps a field on one column at most. With Code, PriceL, PriceH, giving PriceL to column 2 leaves
// Code, None, PriceL.
void CQuotesDlg::SetColumnField(int column, QuoteField field) {
    if (column < 0 || column >= static_cast<int>(m_Layout.columns.size())) {
        return;
    }
    for (std::size_t c = 0; c < m_Layout.columns.size(); ++c) {
        // None may stand on several columns, so choosing it clears no other box.
        if (field != F::None && m_Layout.columns[c] == field) {
            m_Layout.columns[c] = F::None;
            m_Fields[c]->setCurrentIndex(0);
        }
    }
    // Comes after the loop, which also clears this column if it already held the field.
    m_Layout.columns[static_cast<std::size_t>(column)] = field;
    m_Fields[static_cast<std::size_t>(column)]->setCurrentIndex(
        m_Fields[static_cast<std::size_t>(column)]->findData(static_cast<int>(field)));
    Replan();
}

// Rebuilds the plan from the cells and the layout, so it must follow each change of m_Layout;
// Records would otherwise return values read under the old mapping.
void CQuotesDlg::Replan() {
    m_Plan = PlanQuotes(m_Cells, m_Layout, m_Book, m_Context);
    FillPreview();
    ShowSummary();
    const auto addable = static_cast<int>(m_Plan.NewWarrants().size());
    m_AddNew->setText(LoadResString(IDS_QUOTES_ADD_NEW).arg(addable));
    // Hiding the box does not untick it: a later mapping that finds new warrants shows it again as
    // the user left it.
    m_AddNew->setVisible(addable > 0);
    UpdateApply();
}

// With the box ticked, the rows to be added are counted as added, not as matching nothing.
void CQuotesDlg::ShowSummary() {
    int unmatched = 0, twice = 0, skipped = 0;
    for (const PastedRow& row : m_Plan.rows) {
        unmatched += row.match == QuoteMatch::Unmatched ? 1 : 0;
        // The conditional binds more loosely than the or, so either match counts the row once.
        twice += row.match == QuoteMatch::Ambiguous || row.match == QuoteMatch::Repeated ? 1 : 0;
        // Counts cells, not rows: a row with two unreadable values adds 2.
        skipped += static_cast<int>(row.skipped.size());
    }
    const int changes = static_cast<int>(m_Plan.Changes().size());
    const auto added = static_cast<int>(NewWarrants().size());
    if (added == 0) {
        m_Summary->setText(
            LoadResString(IDS_QUOTES_SUMMARY).arg(changes).arg(unmatched).arg(twice).arg(skipped));
        return;
    }
    // Added rows are unmatched ones too, so they are taken off: 5 unmatched with 2 of them added
    // reads as 2 added and 3 unmatched.
    m_Summary->setText(LoadResString(IDS_QUOTES_SUMMARY_ADDED)
                           .arg(changes)
                           .arg(added)
                           .arg(unmatched - added)
                           .arg(twice)
                           .arg(skipped));
}

void CQuotesDlg::UpdateApply() {
    // NewWarrants is empty while the box is unticked, so a paste of new warrants alone enables the
    // button only once it is ticked.
    m_Apply->setEnabled(!m_Plan.Changes().empty() || !NewWarrants().empty());
}

void CQuotesDlg::FillPreview() {
    QStringList headers = {LoadResString(IDS_QUOTES_LINE), LoadResString(IDS_QUOTES_STATE),
                           LoadResString(IDS_QUOTES_WARRANT)};
    for (F field : kShownFields) {
        headers << FieldName(field);
    }
    // Drops the old items, because rows with no single match fill just the first columns and would
    // keep figures of the previous plan in the others.
    m_Preview->clear();
    // The counts come before the labels and the items, as the table ignores those for columns or
    // rows it does not have.
    m_Preview->setColumnCount(static_cast<int>(headers.size()));
    m_Preview->setHorizontalHeaderLabels(headers);
    m_Preview->setRowCount(static_cast<int>(m_Plan.rows.size()));
    for (std::size_t i = 0; i < m_Plan.rows.size(); ++i) {
        FillRow(static_cast<int>(i), m_Plan.rows[i]);
    }
    m_Preview->resizeColumnsToContents();
}

// The table takes ownership of the item. An invalid colour leaves the text in the view's own.
void CQuotesDlg::PutItem(int line, int column, const QString& text, const QColor& color) {
    auto* item = new QTableWidgetItem(text);
    if (color.isValid()) {
        item->setForeground(color);
    }
    m_Preview->setItem(line, column, item);
}

QColor CQuotesDlg::ChangedColor() const {
    // Judged by the background the rows are drawn on; lightness runs from 0 to 255, so this splits
    // it in the middle.
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    return dark ? QColor(255, 138, 128) : QColor(176, 0, 32);
}

QColor CQuotesDlg::QuietColor() const {
    return palette().color(QPalette::Disabled, QPalette::Text);
}

// What the row says of itself, to find it in the paste (without the empty cells at its end).
QString CQuotesDlg::RowCellsText(const PastedRow& row) const {
    QStringList cells;
    for (const std::string& cell : m_Cells[static_cast<std::size_t>(row.cellRow)]) {
        cells << QString::fromStdString(cell);
    }
    // Blank cells inside the row are kept, so the others stay in their places: A, blank, B, blank
    // still shows a gap between A and B.
    while (!cells.isEmpty() && cells.back().trimmed().isEmpty()) {
        cells.removeLast();
    }
    return cells.join(QStringLiteral(" | "));
}

void CQuotesDlg::FillRow(int line, const PastedRow& row) {
    // cellRow counts from 0 over all pasted lines, a header line included, so the number shown is
    // the line's place in the paste.
    PutItem(line, 0, QString::number(row.cellRow + 1));
    if (row.match == QuoteMatch::Unmatched) {
        FillUnmatchedRow(line, row);
        return;
    }
    // Ambiguous and repeated rows are left here; they show their own cells, as no single change of
    // a warrant can be previewed.
    if (row.match != QuoteMatch::Matched) {
        PutItem(line, 1, MatchText(row), ChangedColor());
        PutItem(line, 2, RowCellsText(row), QuietColor());
        return;
    }
    PutItem(line, 1, MatchText(row));
    // bookIndex is used for matched rows alone, past the returns above.
    const CWarrant& before = m_Book[static_cast<std::size_t>(row.bookIndex)];
    PutItem(line, 2, QString::fromStdString(before.m_Name));
    for (std::size_t k = 0; k < std::size(kShownFields); ++k) {
        const F field = kShownFields[k];
        const int column = kFixedColumns + static_cast<int>(k);
        if (Has(row.skipped, field)) {
            // Finds the pasted column mapped to the field, to quote the text that could not be
            // read as a value.
            const auto at = std::find(m_Layout.columns.begin(), m_Layout.columns.end(), field);
            const auto& cells = m_Cells[static_cast<std::size_t>(row.cellRow)];
            const auto c = static_cast<std::size_t>(at - m_Layout.columns.begin());
            // A row shorter than the mapping gives an empty text instead of a read past its end.
            PutItem(line, column,
                    LoadResString(IDS_QUOTES_NOT_A_VALUE)
                        .arg(c < cells.size() ? QString::fromStdString(cells[c]) : QString()),
                    QuietColor());
        } else if (Has(row.changed, field)) {
            // Old and new value side by side: a price going from 12 to 15 shows both, with the
            // arrow between.
            PutItem(
                line, column,
                ValueText(field, before) + QStringLiteral(" → ") + ValueText(field, row.updated),
                ChangedColor());
        } else {
            PutItem(line, column, ValueText(field, before));
        }
    }
}

// An unmatched row: why it is no new warrant, or the one it can be, in colour when added.
void CQuotesDlg::FillUnmatchedRow(int line, const PastedRow& row) {
    const bool adding = row.newWarrant && m_AddNew->isChecked();
    if (!row.newWarrant) {
        PutItem(line, 1, UnmatchedText(row, adding), ChangedColor());
        PutItem(line, 2, RowCellsText(row), QuietColor());
        return;
    }
    const QColor color = adding ? ChangedColor() : QuietColor();
    // While the row is not to be added, its state keeps the normal colour and only the warrant's
    // own cells are dimmed.
    PutItem(line, 1, UnmatchedText(row, adding), adding ? color : QColor());
    // Laid over a blank warrant to get a whole record that ValueText can read; it serves the
    // display only.
    const CWarrant shown = NewWarrantOver(*row.newWarrant, CWarrant());
    PutItem(line, 2, QString::fromStdString(shown.m_Name), color);
    for (std::size_t k = 0; k < std::size(kShownFields); ++k) {
        PutItem(line, kFixedColumns + static_cast<int>(k), ValueText(kShownFields[k], shown),
                color);
    }
}

// The summary, the button and the result all ask this method, so they agree on whether the box
// counts.
std::vector<NewWarrant> CQuotesDlg::NewWarrants() const {
    std::vector<NewWarrant> added;
    if (m_AddNew->isChecked()) {
        for (const PastedRow* row : m_Plan.NewWarrants()) {
            added.push_back(*row->newWarrant);
        }
    }
    return added;
}

// Pairs the position in the book given to the constructor with the whole updated record. The
// positions hold only as long as that book keeps its order.
std::vector<std::pair<int, CWarrant>> CQuotesDlg::Records() const {
    std::vector<std::pair<int, CWarrant>> records;
    for (const PastedRow* row : m_Plan.Changes()) {
        records.emplace_back(row->bookIndex, row->updated);
    }
    return records;
}
