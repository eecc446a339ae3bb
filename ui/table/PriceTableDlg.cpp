/*
 * Shows what one warrant is worth in two tables, by volatility and by date, worked out on a
 * private copy. The base class's Create calls PrepareCopy, CreateContent and OnInitDialog in that
 * order, so the copy is evaluated before the controls read it and the tables are filled last. A
 * new step rebuilds both tables, a new date only the volatility table. Copying and saving build a
 * sheet from the model of the tab in front. An expired warrant gets no controls or tables, so
 * their pointers stay null and the methods that use them test for that.
 */
#include "PriceTableDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DataExchange.h"
#include "DateTimeCtrl.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SaveWithDialog.h"

namespace {

// The last member is the flag that RecordPlacement sets along with the rectangle.
constexpr WindowPlacement kPriceTablePlacement = {
    &CWarrantBook::m_WinTableX, &CWarrantBook::m_WinTableY, &CWarrantBook::m_WinTableSX,
    &CWarrantBook::m_WinTableSY, &CWarrantBook::m_TablePlaced};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Up and down go through the round steps 1, 2, 5, 10 …; any whole number may be typed or
// pasted as a price field reads it ("2,850円", "2850" copied from a sheet with its line break,
// full width). No key is refused: a text that is no number is told when the step is taken.
class RoundStepSpinBox : public QSpinBox {
  public:
    using QSpinBox::QSpinBox;

    // The size of steps is the number of rounds and its sign the direction: Page Up passes 10 and
    // so climbs ten round steps. setValue then holds the result within the box's range.
    void stepBy(int steps) override {
        double step = value();
        for (int i = 0; i < std::abs(steps); ++i) {
            step = NextRoundStep(step, steps);
        }
        setValue(static_cast<int>(step));
    }

    // The number the box's text stands for, its own " 円" and a pasted "円" aside.
    std::optional<double> TypedStep() const { return TypedStep(lineEdit()->text()); }

  protected:
    // Intermediate lets an unfinished text stand in the box; for Invalid, Qt would drop the
    // keystroke.
    QValidator::State validate(QString& text, int&) const override {
        return StepInRange(text) ? QValidator::Acceptable : QValidator::Intermediate;
    }

    // A text that gives no usable step keeps the value the box has.
    int valueFromText(const QString& text) const override {
        return StepInRange(text).value_or(value());
    }

  private:
    // A whole step the box can take; nothing for any other text.
    std::optional<int> StepInRange(const QString& text) const {
        const std::optional<double> step = TypedStep(text);
        // The range is tested while the number is still a double, because casting one too large
        // for an int is undefined. The floor test turns away fractions such as 2.5, and a NaN as
        // well, since it never equals itself.
        if (!step || *step != std::floor(*step) || *step < minimum() || *step > maximum()) {
            return std::nullopt;
        }
        return static_cast<int>(*step);
    }

    std::optional<double> TypedStep(QString text) const {
        if (text.endsWith(suffix())) {
            text.chop(suffix().size());
        }
        return ReadTypedNumber(text, NumberUnit::Yen);
    }
};

// A file name for the suggestion: the warrant's name without what a path would read.
QString FileNameFrom(const QString& name) {
    // Path separators, the other characters Windows refuses in names and control characters each
    // become an underscore: "A/B:C" gives "A_B_C". Leading dots go because they would hide the
    // file on Unix. A name made only of dots comes out empty, which OnSaveCsv allows for.
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    while (safe.startsWith(QLatin1Char('.'))) {
        safe.remove(0, 1);
    }
    return safe.trimmed();
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text, so that a "<" in the text is shown and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

bool IsPlainKey(const QKeyEvent* key, std::initializer_list<int> keys) {
    // Enter on the keypad carries KeypadModifier, which must not make it differ from Return. With
    // Shift, Ctrl or Alt held the key is not plain.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           std::find(keys.begin(), keys.end(), key->key()) != keys.end();
}

}  // namespace

// The models belong to the dialog object and not to the content, so they outlive the content that
// DestroyWindow deletes.
CPriceTableDlg::CPriceTableDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon)
    : CWarrantWindowDlg(IDD_PRICE_TABLE, kPriceTablePlacement, book, icon),
      m_WarrantCopy(warrant),
      m_VolatilityModel(new PriceTableModel(PriceTableKind::Volatility, this)),
      m_DateModel(new PriceTableModel(PriceTableKind::Date, this)) {}

CPriceTableDlg::~CPriceTableDlg() = default;

// Returning false ends Create before any widget is made. Evaluating here also gives the summary
// and the tabs their figures, as they read the same copy later.
bool CPriceTableDlg::PrepareCopy() {
    if (EvaluateCopy(m_WarrantCopy)) {
        return true;
    }
    // Evaluate refuses silently when there is nothing to value; say why nothing opens. (A
    // volatility that fits no quote has had the engine's own box already.)
    if (m_WarrantCopy.m_MidPrice <= 0 || m_WarrantCopy.m_StockPrice <= 0) {
        ShowMessageBox(nullptr, LoadResString(IDS_TABLE_NOT_EVALUATED),
                       LoadResString(IDS_PRICE_TABLE), QMessageBox::Information);
    }
    return false;
}

bool CPriceTableDlg::Expired() const {
    // A warrant with exactly 0 days left still gets its tables.
    return m_WarrantCopy.m_DaysLeft < 0;
}

QWidget* CPriceTableDlg::CreateContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(WrappedLabel(SummaryText(), content));
    // The note alone is set on this path. The views, the tabs, the step box and the date picker
    // stay null, which is how FillTables and the other methods know there is nothing to work on.
    if (Expired()) {
        m_Note = WrappedLabel(
            LoadResString(IDS_TABLE_EXPIRED).arg(m_WarrantCopy.m_DaysLeft, 0, 'f', 0), content);
        layout->addWidget(m_Note);
        layout->addStretch(1);
        return content;
    }
    // The row comes before the legend because it decides whether m_GainSwitch exists, and the
    // legend gains a sentence if it does.
    layout->addWidget(MakeControlsRow(content));
    m_Tabs = new QTabWidget(content);
    // The order of the tabs matters: ShownKind takes index 1 for the date table.
    m_Tabs->addTab(MakeVolatilityTab(), Utf8(TableTitle(PriceTableKind::Volatility)));
    m_Tabs->addTab(MakeDateTab(), Utf8(TableTitle(PriceTableKind::Date)));
    // Each table is named after its tab.
    m_VolatilityView->setAccessibleName(Utf8(TableTitle(PriceTableKind::Volatility)));
    m_DateView->setAccessibleName(Utf8(TableTitle(PriceTableKind::Date)));
    layout->addWidget(m_Tabs, 1);
    QString legend = LoadResString(IDS_TABLE_LEGEND);
    if (m_GainSwitch != nullptr) {
        legend += LoadResString(IDS_TABLE_LEGEND_YEN);
    }
    m_Note = WrappedLabel(legend, content);
    layout->addWidget(m_Note);

    auto* copy = new QShortcut(QKeySequence::Copy, content);
    // This context lets the shortcut work while a button or the tab bar has the focus, not just
    // the content widget itself.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &CPriceTableDlg::OnCopy);
    return content;
}

QWidget* CPriceTableDlg::MakeControlsRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stepLabel = new QLabel(LoadResString(IDS_TABLE_STEP), row);
    layout->addWidget(stepLabel);
    m_StepBox = new RoundStepSpinBox(row);
    stepLabel->setBuddy(m_StepBox);  // names the box for a screen reader
    // The range must be set before the value, since a spin box starts with a maximum of 99 and
    // would cut a larger step down. The minimum of 1 keeps a step of 0 away from the tables.
    m_StepBox->setRange(1, 1000000000);
    m_StepBox->setSuffix(LoadResString(IDS_TABLE_STEP_SUFFIX));
    m_StepBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_StepBox->setValue(static_cast<int>(RoundShareStep(m_WarrantCopy.m_StockPrice)));
    // The filter sees the box's Enter key and its loss of focus before the box does.
    m_StepBox->installEventFilter(this);
    layout->addWidget(m_StepBox);
    // Shown only for a warrant the user holds (a quantity and a cost).
    if (PositionOf(m_WarrantCopy)) {
        m_GainSwitch = new QCheckBox(LoadResString(IDS_TABLE_GAIN_YEN), row);
        m_GainSwitch->setToolTip(LoadResString(IDS_TABLE_GAIN_YEN_TIP));
        connect(m_GainSwitch, &QCheckBox::toggled, this, &CPriceTableDlg::OnGainSwitched);
        layout->addWidget(m_GainSwitch);
    }
    layout->addStretch(1);
    auto* copy = new QPushButton(LoadResString(IDS_TABLE_COPY), row);
    copy->setToolTip(LoadResString(IDS_TABLE_COPY_TIP));
    connect(copy, &QPushButton::clicked, this, &CPriceTableDlg::OnCopy);
    layout->addWidget(copy);
    auto* save = new QPushButton(LoadResString(IDS_TABLE_SAVE_CSV), row);
    connect(save, &QPushButton::clicked, this, &CPriceTableDlg::OnSaveCsv);
    layout->addWidget(save);
    // Connected after the first setValue, so that building the row does not call for tables while
    // the date picker is still missing.
    connect(m_StepBox, &QSpinBox::valueChanged, this, &CPriceTableDlg::OnStepChanged);
    return row;
}

QWidget* CPriceTableDlg::MakeVolatilityTab() {
    // Made without a parent; addTab takes it over.
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    auto* dateLabel = new QLabel(LoadResString(IDS_TABLE_AT_DATE), tab);
    row->addWidget(dateLabel);
    m_DatePicker = new DateTimeCtrl(tab);
    dateLabel->setBuddy(m_DatePicker);
    // The date can run from the copy's today to its expiry. The limits and the first date are set
    // before the signal is connected, so none of them triggers a refill.
    m_DatePicker->setMinimumDate(ToQDateTime(m_WarrantCopy.m_Today).date());
    m_DatePicker->setMaximumDate(ToQDateTime(m_WarrantCopy.m_Expiry).date());
    m_DatePicker->SetTime(ToQDateTime(InitialTableDate(m_WarrantCopy)));
    m_DatePicker->setMinimumWidth(m_DatePicker->sizeHint().width());
    m_DatePicker->installEventFilter(this);
    connect(m_DatePicker, &QDateEdit::dateChanged, this, &CPriceTableDlg::OnDateChanged);
    row->addWidget(m_DatePicker);
    row->addStretch(1);
    layout->addLayout(row);
    m_VolatilityView = MakeView(m_VolatilityModel, tab);
    layout->addWidget(m_VolatilityView, 1);
    return tab;
}

QWidget* CPriceTableDlg::MakeDateTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // Written once, as the volatility comes from the copy, which is evaluated before the window is
    // built and not again.
    m_DateTabVolatility = new QLabel(
        LoadResString(IDS_TABLE_AT_CURRENT_VOLATILITY)
            .arg(LoadResString(IDS_VOLATILITY), Utf8(TableNumberText(m_WarrantCopy.m_Volatility))),
        tab);
    layout->addWidget(m_DateTabVolatility);
    m_DateView = MakeView(m_DateModel, tab);
    layout->addWidget(m_DateView, 1);
    return tab;
}

QTableView* CPriceTableDlg::MakeView(PriceTableModel* model, QWidget* parent) {
    // Lightness runs from 0 to 255, so a base colour in the darker half counts as a dark
    // background.
    model->SetDarkBackground(parent->palette().color(QPalette::Base).lightness() < 128);
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Figures are neither wrapped nor shortened with dots; the columns and rows grow to hold them
    // instead.
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->installEventFilter(this);
    return view;
}

QString CPriceTableDlg::SummaryText() const {
    const CWarrant& w = m_WarrantCopy;
    // The six values fill %1 to %6 in this order, which the resource text has to follow. One call
    // for them all keeps a "%" inside a value from being taken for a placeholder.
    return LoadResString(IDS_TABLE_SUMMARY)
        .arg(LoadResString(w.IsCall() ? IDS_CALL : IDS_PUT), Utf8(TablePriceText(w.m_StockPrice)),
             Utf8(TableNumberText(w.m_Volatility)), Utf8(TableNumberText(w.m_MidPrice)),
             Utf8(TablePriceText(w.m_BreakEven)), QString::number(w.m_DaysLeft, 'f', 0));
}

bool CPriceTableDlg::OnInitDialog() {
    // The base binds the controls first. The tables must be filled before the focus is set,
    // because the current cell is read from the filled table.
    CWarrantWindowDlg::OnInitDialog();
    setWindowTitle(
        QStringLiteral("%1 - %2").arg(Utf8(m_WarrantCopy.m_Name), LoadResString(IDS_PRICE_TABLE)));
    FillTables();
    FocusCurrentCell();
    return true;
}

// The window opens with the keyboard in the table, on the current share price and volatility,
// not on the frame around the tabs.
void CPriceTableDlg::FocusCurrentCell() {
    if (m_Note != nullptr) {
        // The note's parent is the content widget; going through the note works for an expired
        // warrant too, which has no tabs.
        m_Note->parentWidget()->setFocusPolicy(Qt::NoFocus);
    }
    if (m_VolatilityView == nullptr) {
        return;
    }
    const PriceTable& table = m_VolatilityModel->Table();
    // A negative row or column, where the table has no current one, becomes the first.
    m_VolatilityView->setCurrentIndex(
        m_VolatilityModel->index(std::max(table.currentRow, 0), std::max(table.currentColumn, 0)));
    m_VolatilityView->setFocus(Qt::OtherFocusReason);
}

// The content is only scheduled for deletion when this runs, so a signal may still arrive; with
// the pointers null, the handlers that test them do nothing. The models are kept, as the dialog
// owns them.
void CPriceTableDlg::OnContentDestroyed() {
    m_Tabs = nullptr;
    m_VolatilityView = m_DateView = nullptr;
    m_StepBox = nullptr;
    m_DatePicker = nullptr;
    m_DateTabVolatility = nullptr;
    m_Note = nullptr;
    m_GainSwitch = nullptr;
}

void CPriceTableDlg::FillTables() {
    if (m_StepBox == nullptr || m_DatePicker == nullptr) {
        return;  // expired, or the window is gone
    }
    const double step = m_StepBox->value();
    // The picked date goes into the volatility table alone; the date table needs just the copy and
    // the step.
    m_VolatilityModel->SetTable(
        VolatilityTable(m_WarrantCopy, step, FromQDateTime(m_DatePicker->GetTime())));
    m_DateModel->SetTable(DateTable(m_WarrantCopy, step));
}

// The box reports values during typing as well: entering 250 in an emptied box rebuilds the tables
// for 2, 25 and 250.
void CPriceTableDlg::OnStepChanged() {
    FillTables();
}

void CPriceTableDlg::OnDateChanged() {
    if (m_StepBox == nullptr || m_DatePicker == nullptr) {
        return;
    }
    // The date table does not depend on the picked date and is left as it is.
    m_VolatilityModel->SetTable(
        VolatilityTable(m_WarrantCopy, m_StepBox->value(), FromQDateTime(m_DatePicker->GetTime())));
}

QTableView* CPriceTableDlg::View(PriceTableKind kind) const {
    return kind == PriceTableKind::Volatility ? m_VolatilityView : m_DateView;
}

// Valid even when the content is gone, unlike the pointer from View, which may be null.
const PriceTableModel& CPriceTableDlg::Model(PriceTableKind kind) const {
    return kind == PriceTableKind::Volatility ? *m_VolatilityModel : *m_DateModel;
}

PriceTableKind CPriceTableDlg::ShownKind() const {
    return m_Tabs != nullptr && m_Tabs->currentIndex() == 1 ? PriceTableKind::Date
                                                            : PriceTableKind::Volatility;
}

PriceSheet CPriceTableDlg::ShownSheet() const {
    const PriceTableKind kind = ShownKind();
    // Built anew at each call from the model's table, so it has the step and date last applied.
    return BuildSheet(Model(kind).Table(), kind, m_WarrantCopy.m_Name);
}

void CPriceTableDlg::OnGainSwitched(bool inYen) {
    // Switching off hands both models an empty position, so the two tabs always agree.
    const std::optional<TablePosition> position = inYen ? PositionOf(m_WarrantCopy) : std::nullopt;
    m_VolatilityModel->SetPosition(position);
    m_DateModel->SetPosition(position);
}

void CPriceTableDlg::OnCopy() {
    if (m_Tabs == nullptr) {
        return;
    }
    // The whole table in front is copied; the selected cells play no part.
    QApplication::clipboard()->setText(Utf8(SheetAsTabText(ShownSheet())));
}

void CPriceTableDlg::OnSaveCsv() {
    if (m_Tabs == nullptr) {
        return;
    }
    const QString name = FileNameFrom(Utf8(m_WarrantCopy.m_Name));
    const QString title = Utf8(TableTitle(ShownKind()));
    // A warrant named "A/B" is offered as "A_B_" plus the table's title and ".csv" in the home
    // folder; without a name, the title stands alone.
    const QString suggested = QDir::home().filePath(
        (name.isEmpty() ? QString() : name + QStringLiteral("_")) + title + QStringLiteral(".csv"));
    // The sheet is made only once a path is chosen, and SaveWithDialog does not call the function
    // if this window went away meanwhile.
    SaveWithDialog(this, SavedFileKind::Csv, suggested,
                   [this] { return SheetAsCsv(ShownSheet()); });
}

// A step that is no number: the number message, and the text stays selected in the box, as a
// field of the main window does (the box would otherwise put its last step back silently).
bool CPriceTableDlg::AskedForStep() {
    // MakeControlsRow creates the box as this class, which the cast relies on.
    auto* box = static_cast<RoundStepSpinBox*>(m_StepBox);
    // A text that reads as a number raises no message, even if it is a fraction or out of range;
    // valueFromText then keeps the last step. The second test matters because the message box
    // itself takes the focus away, which would lead back here.
    if (box->TypedStep() || IsMessageBoxShowing()) {
        return false;
    }
    ShowMessageBox(this, NumberMessage(FieldLabelText(*box)), LoadResString(IDS_PRICE_TABLE),
                   QMessageBox::Warning);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return true;
}

bool CPriceTableDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box for another part of the window takes the step (another window or a menu
    // coming up does not).
    if (event->type() == QEvent::FocusOut && watched == m_StepBox) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            AskedForStep()) {
            // The box must not see this event, or it would replace the typed text that has just
            // been selected.
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress) {
        return CWarrantWindowDlg::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool isField = watched == m_StepBox || watched == m_DatePicker;
    // Enter in the step or the date takes what was typed; it does not close the window.
    if (isField && IsPlainKey(key, {Qt::Key_Return, Qt::Key_Enter})) {
        if (watched == m_DatePicker) {
            m_DatePicker->FinishTyping();
        } else if (!AskedForStep()) {
            // Takes the typed text as the value now; if the value changes, the signal leads to
            // OnStepChanged.
            m_StepBox->interpretText();
        }
        // Passed on, the key could reach the base class's keyPressEvent, which answers Enter with
        // OnOK and so destroys the window.
        return true;
    }
    // Taken before the view sees it, since a Qt item view answers the copy key with the text of
    // its current cell alone.
    if ((watched == m_VolatilityView || watched == m_DateView) &&
        key->matches(QKeySequence::Copy)) {
        OnCopy();
        return true;
    }
    return CWarrantWindowDlg::eventFilter(watched, event);
}
