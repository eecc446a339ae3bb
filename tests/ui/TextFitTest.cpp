// Nothing the program shows is cut, under each desktop style: number edits, labels, radio
// buttons, date pickers and list items are checked through the widgets' own font metrics,
// cursor positions and contents rectangles. The scale factor is the process's (one ctest
// entry per QT_SCALE_FACTOR).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <cmath>
#include <memory>

#include "DateTimeCtrl.h"
#include "DesktopStyles.h"
#include "DialogBuilder.h"
#include "FieldEdit.h"
#include "FieldLook.h"
#include "MSChart.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"

namespace {

// Texts a number field can be given: results as rounded for display, typed inputs and what
// a settings file can load.
// clang-format off
const char* const kNumberTexts[] = {
    "46050.18",                    // forecast share price of a 48,350-yen share (Fusion cut it)
    "13.514", "-0.377", "28.292",  // gearing, theta, volatility (Adwaita cut them)
    "-123456.78", "1999999.999", "-1999999.999", "1999999999", "1e+50", "-1e+50",
    "-1.5e-07", "1.5e+15", "-0.00012345", "inf", "-inf", "nan", "0",
};
// clang-format on

const QDate kDates[] = {QDate(2037, 12, 28), QDate(2000, 12, 28), QDate(9999, 12, 31),
                        QDate(1888, 8, 8)};

// The cursor's x in the edit once it stands at `position` (the edit scrolls its text when it
// paints). The cursor rectangle is centred on the cursor's position.
int CursorX(QLineEdit& edit, int position) {
    edit.setCursorPosition(position);
    edit.repaint();
    return qRound(QRectF(edit.inputMethodQuery(Qt::ImCursorRectangle).toRect()).center().x());
}

// Empty when the edit shows its whole text; else what is wrong, for the failure message. The
// edit's own scrolling tells: a text wider than its room is scrolled to bring the cursor at
// its end into view, so its start and end then lie less than the text's width apart.
std::string CutOf(QLineEdit& edit) {
    const int start = CursorX(edit, 0);
    const int end = CursorX(edit, static_cast<int>(edit.text().size()));
    const int width = edit.fontMetrics().horizontalAdvance(edit.text());
    if (std::abs(end - start - width) <= 1 && start >= 0 && end <= edit.width()) {
        return {};
    }
    return "text of width " + std::to_string(width) + " shown from x=" + std::to_string(start) +
           " to " + std::to_string(end) + " in a field " + std::to_string(edit.width()) +
           " wide (font " + std::to_string(edit.font().pointSizeF()) + " pt)";
}

// A call on one share per warrant, valued on 2027-01-01 with 200 days left.
CWarrant ValuedWarrant(const char* name, double bid, double ask, double stock, double strike) {
    CWarrant w;
    w.m_Name = name;
    w.m_PriceL = bid;
    w.m_PriceH = ask;
    w.m_StockPrice = stock;
    w.m_StrikePrice = strike;
    w.m_Ratio = 1;
    w.m_Today = CTime(1798761600);
    w.m_Expiry = CTime(1798761600 + 200 * 86400);
    w.m_ForecastDate = w.m_Today;
    return w;
}

QLineEdit* InnerEdit(DateTimeCtrl* picker) {
    return picker->findChild<QLineEdit*>();
}

class TextFit : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        QStyle* style = QStyleFactory::create(QString::fromUtf8(GetParam()));
        ASSERT_NE(style, nullptr) << "style " << GetParam()
                                  << " is not installed (scripts/install-deps installs it)";
        QApplication::setStyle(style);
        m_Dialog = std::make_unique<QDialog>();
        BuildDialog(*m_Dialog, LoadDialogTemplate(IDD_SIMULATOR_DIALOG));
        m_Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Dialog.get()));
    }

    void TearDown() override {
        m_Window.reset();
        SetMessageBoxHandler({});
        m_Dialog.reset();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    template <class Widget>
    QList<Widget*> All() const {
        // Radio buttons sit in their group's panel.
        return m_Dialog->findChildren<Widget*>();
    }

    std::string Where() const {
        return std::string(GetParam()) + " at scale " + qgetenv("QT_SCALE_FACTOR").toStdString();
    }

    // The real main window, in place of the bare dialog, over a settings file holding these
    // warrants; its boxes are answered Ok.
    void OpenMainWindow(const std::vector<CWarrant>& warrants) {
        ASSERT_TRUE(m_Folder.isValid());
        SetProfileFilePath(m_Folder.filePath(QStringLiteral("poterima.ini")).toStdString());
        SetMessageBoxHandler([](const MessageBoxRequest&) { return QMessageBox::Ok; });
        {
            CWarrantBook book;
            book.m_nWarrant = static_cast<int>(warrants.size());
            std::copy(warrants.begin(), warrants.end(), book.m_Warrant);
            ASSERT_TRUE(book.Save().ok);
        }
        m_Dialog.reset();
        m_Window = std::make_unique<CSimulatorDlg>();
        m_Window->Create();
        m_Window->show();
        m_Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
    }

    std::unique_ptr<QDialog> m_Dialog;
    QTemporaryDir m_Folder;
    std::unique_ptr<CSimulatorDlg> m_Window;
};

TEST_P(TextFit, EveryNumberFieldShowsEveryNumberWhole) {
    std::set<std::string> looked;
    for (auto* edit : All<FieldEdit>()) {
        if (!(edit->alignment() & Qt::AlignRight)) {
            continue;  // the name and the address scroll
        }
        looked.insert(edit->objectName().toStdString());
        for (const char* text : kNumberTexts) {
            edit->setText(QString::fromUtf8(text));
            EXPECT_EQ(CutOf(*edit), "") << Where() << ", field " << edit->objectName().toStdString()
                                        << ", \"" << text << "\"";
            // A value that had to be shrunk is also shown whole in its tooltip.
            if (edit->font() != edit->NaturalFont()) {
                EXPECT_EQ(edit->toolTip(), edit->text()) << text;
            } else {
                EXPECT_TRUE(edit->toolTip().isEmpty()) << text;
            }
        }
    }
    // Every input, result and forecast field of the layout was looked at.
    std::set<std::string> numberFields;
    for (const ControlTemplate& control : LoadDialogTemplate(IDD_SIMULATOR_DIALOG).controls) {
        if (control.kind == ControlKind::Edit && (control.style & kAlignRight)) {
            numberFields.insert(std::to_string(control.id));
        }
    }
    EXPECT_FALSE(numberFields.empty());
    EXPECT_EQ(looked, numberFields) << Where();
}

// Longer than a field holds even in the smallest font: it scrolls, and its tooltip has it all.
TEST_P(TextFit, ANumberTooLongForAnyFontSizeIsWholeInItsTooltip) {
    auto* edit = FindControlAs<FieldEdit>(*m_Dialog, IDC_PRICE_L);
    ASSERT_NE(edit, nullptr);
    const QString typed = QStringLiteral("0.333333333333333");
    edit->setText(typed);
    EXPECT_LT(edit->font().pointSizeF(), edit->NaturalFont().pointSizeF());
    EXPECT_EQ(edit->toolTip(), typed) << Where();
    edit->setText(QStringLiteral("1"));
    EXPECT_EQ(edit->font(), edit->NaturalFont()) << Where();  // back to the dialog font
    EXPECT_TRUE(edit->toolTip().isEmpty());
}

TEST_P(TextFit, DatePickersShowTheWholeDateAndTheirButton) {
    for (auto* picker : All<DateTimeCtrl>()) {
        for (const QDate& date : kDates) {
            picker->setDate(date);
            QLineEdit* inner = InnerEdit(picker);
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(CutOf(*inner), "")
                << Where() << ", picker " << picker->objectName().toStdString() << ", "
                << date.toString(Qt::ISODate).toStdString();
        }
        // The drop-down button lies inside the picker, beside the date, never over it.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.editable = true;
        const QRect button = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxArrow, picker);
        EXPECT_TRUE(picker->rect().contains(button)) << Where();
        EXPECT_GE(button.width(), 9) << Where();
        EXPECT_LE(InnerEdit(picker)->geometry().right(), button.left()) << Where();
    }
}

TEST_P(TextFit, LabelsAndRadioButtonsShowTheirWholeText) {
    for (auto* label : All<QLabel>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << Where() << ", \"" << label->text().toStdString() << "\"";
    }
    ASSERT_FALSE(All<QRadioButton>().isEmpty());
    for (auto* radio : All<QRadioButton>()) {
        EXPECT_LE(radio->sizeHint().width(), radio->width())
            << Where() << ", \"" << radio->text().toStdString() << "\"";
    }
}

// A style whose indicator leaves some buttons of a group too little room (Adwaita) shrinks all
// of that group: "プット" is never set smaller than "コール", nor one forecast mode than another.
TEST_P(TextFit, RadioTextsOfAGroupShareOneSize) {
    for (const auto& group : {std::vector<int>{IDC_KIND_CALL, IDC_KIND_PUT},
                              std::vector<int>{IDC_MODE_STOCK_PRICE, IDC_MODE_STOCK_CHANGE,
                                               IDC_MODE_PRICE, IDC_MODE_CHANGE}}) {
        const auto* first = FindControlAs<QRadioButton>(*m_Dialog, group.front());
        ASSERT_NE(first, nullptr);
        for (int id : group) {
            const auto* radio = FindControlAs<QRadioButton>(*m_Dialog, id);
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->font().pointSizeF(), first->font().pointSizeF())
                << Where() << ", \"" << radio->text().toStdString() << "\"";
        }
    }
}

// Under every style the radio buttons (コール, プット and the four forecast modes) are set in
// the size of the window's other labels: a style's wider indicator takes the free room beside
// the button, up to the next field, not points off its text.
TEST_P(TextFit, RadioTextsHaveTheSizeOfTheOtherLabels) {
    const double labelSize = m_Dialog->font().pointSizeF();
    for (int id : {IDC_KIND_CALL, IDC_KIND_PUT, IDC_MODE_STOCK_PRICE, IDC_MODE_STOCK_CHANGE,
                   IDC_MODE_PRICE, IDC_MODE_CHANGE}) {
        const auto* radio = FindControlAs<QRadioButton>(*m_Dialog, id);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->font().pointSizeF(), labelSize)
            << Where() << ", \"" << radio->text().toStdString() << "\"";
        EXPECT_TRUE(radio->toolTip().isEmpty()) << Where();
    }
}

// The unfocused frame reaches the field's last pixel column and row, as the focused one does.
TEST_P(TextFit, AFieldsFrameReachesItsEdges) {
    auto* edit = FindControlAs<FieldEdit>(*m_Dialog, IDC_STOCK_PRICE);
    ASSERT_NE(edit, nullptr);
    edit->clearFocus();
    const QImage image = edit->grab().toImage();
    const QColor base = edit->palette().color(QPalette::Base);
    // Whether any device pixel of the logical pixel (x, y) is drawn (the scale may be
    // fractional, and the frame's pen is one device pixel wide).
    const double ratio = image.devicePixelRatio();
    const auto drawn = [&](int x, int y) {
        for (int dx = int(x * ratio); dx < int(std::ceil((x + 1) * ratio)); ++dx) {
            for (int dy = int(y * ratio); dy < int(std::ceil((y + 1) * ratio)); ++dy) {
                if (image.pixelColor(dx, dy) != base) {
                    return true;
                }
            }
        }
        return false;
    };
    const int w = edit->width();
    const int h = edit->height();
    EXPECT_TRUE(drawn(w - 1, h / 2)) << Where() << ": the right edge";
    EXPECT_TRUE(drawn(w / 2, h - 1)) << Where() << ": the bottom edge";
    EXPECT_TRUE(drawn(0, h / 2)) << Where() << ": the left edge";
}

TEST_P(TextFit, LongListItemsEndInAnEllipsisWithTheirNameAsTooltip) {
    auto* list = FindControlAs<QListWidget>(*m_Dialog, IDC_LIST);
    const QString longName = QStringLiteral("トヨタ自動車 コール 第１２３回 2037年12月限");
    list->addItem(QStringLiteral("短い"));
    list->addItem(longName);
    QApplication::processEvents();

    const QRect longRow = list->visualItemRect(list->item(1));
    EXPECT_LE(longRow.right(), list->viewport()->rect().right()) << Where();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << Where();

    auto tooltipAt = [&](const QRect& row) {
        QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short one first: a tooltip fades out slowly once shown.
    ASSERT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(tooltipAt(list->visualItemRect(list->item(0))), QString()) << Where();
    EXPECT_EQ(tooltipAt(longRow), longName) << Where();
    QToolTip::hideText();
}

int ColourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The colour an item's text is drawn in: of the row's pixels, the one farthest from the base.
QColor ItemTextColour(QListWidget& list, int row) {
    const QImage image = list.viewport()->grab().toImage();
    const QColor base = list.palette().color(QPalette::Base);
    const auto distance = [&](const QColor& c) { return ColourDistance(c, base); };
    const double ratio = image.devicePixelRatio();
    const QRect rect = list.visualItemRect(list.item(row));
    QColor farthest = base;
    for (int y = int(rect.top() * ratio); y < int((rect.bottom() + 1) * ratio); ++y) {
        for (int x = int(rect.left() * ratio); x < int((rect.right() + 1) * ratio); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel) > distance(farthest)) {
                farthest = pixel;
            }
        }
    }
    return farthest;
}

// An unselected warrant in the list is drawn in the normal text colour while another field has
// the focus (Adwaita draws an unfocused view in its inactive colours, the disabled grey), and
// in the disabled one only while the list is disabled.
TEST_P(TextFit, UnselectedListItemsAreDrawnInTheNormalTextColour) {
    OpenMainWindow({ValuedWarrant("トヨタ コール", 17, 18, 2500, 2600),
                    ValuedWarrant("ソニー コール", 4.5, 4.7, 1000, 1100)});
    CSimulatorDlg& window = *m_Window;
    auto* list = FindControlAs<QListWidget>(window, IDC_LIST);
    ASSERT_NE(list, nullptr);
    window.SelectItem(0);
    FindControl(window, IDC_NAME)->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(list->hasFocus());
    // Antialiasing leaves a small glyph short of its colour: the drawn one is told by which
    // of the two it is nearer.
    const QColor normal = list->palette().color(QPalette::Active, QPalette::Text);
    const QColor disabled = list->palette().color(QPalette::Disabled, QPalette::Text);
    const QColor drawn = ItemTextColour(*list, 1);
    EXPECT_LT(ColourDistance(drawn, normal), ColourDistance(drawn, disabled))
        << Where() << ": drawn " << drawn.name().toStdString() << ", text "
        << normal.name().toStdString() << ", disabled " << disabled.name().toStdString();
    list->setEnabled(false);
    const QColor drawnDisabled = ItemTextColour(*list, 1);
    EXPECT_LT(ColourDistance(drawnDisabled, disabled), ColourDistance(drawnDisabled, normal))
        << Where() << ": drawn " << drawnDisabled.name().toStdString() << " while disabled";
}

// Two warrants, one with short figures and one with the longest a field must hold: each number
// field is whole, and its tooltip is its own text or none, after every switch both ways (the
// window shows a warrant with the fields' signals blocked).
TEST_P(TextFit, SwitchingBetweenShortAndLongWarrantsRefitsEveryField) {
    const CWarrant shortOne = ValuedWarrant("short", 1, 2, 100, 100);
    CWarrant longOne = shortOne;
    longOne.m_Name = "long";
    longOne.m_PriceL = 123456.78;
    longOne.m_PriceH = -123456.78;
    longOne.m_InterestRate = -12345.678;
    longOne.m_StockPrice = 1999999.999;
    longOne.m_StrikePrice = 1234567.891;
    longOne.m_Ratio = 0.12345678;
    longOne.m_Dividend = -0.00012345;
    longOne.m_ForecastStockPrice = -1999999.99;
    OpenMainWindow({shortOne, longOne});
    CSimulatorDlg& window = *m_Window;
    auto* list = FindControlAs<QListWidget>(window, IDC_LIST);
    for (int row : {1, 0, 1, 0}) {
        window.SelectItem(row);
        for (auto* edit : window.findChildren<FieldEdit*>()) {
            if (!(edit->alignment() & Qt::AlignRight)) {
                continue;
            }
            const std::string where = Where() + ", " + list->item(row)->text().toStdString() +
                                      ", field " + edit->objectName().toStdString() + ", \"" +
                                      edit->text().toStdString() + "\"";
            const QString tooltip = edit->toolTip();                         // before any painting
            const QString expected = edit->ShowsFailure() ? edit->toolTip()  // its reason
                                     : edit->font() == edit->NaturalFont() ? QString()
                                                                           : edit->text();
            EXPECT_EQ(tooltip, expected) << where;
            EXPECT_EQ(CutOf(*edit), "") << where;
        }
    }
}

// What a field draws inside its frame, as an image.
QImage TextImage(QWidget& field) {
    field.repaint();
    const QImage image = field.grab().toImage();
    const double ratio = image.devicePixelRatio();
    const int frame = static_cast<int>(std::ceil(ratio));
    return image.copy(image.rect().adjusted(frame, frame, -frame, -frame));
}

// An unfocused number field shows the start of its number: the whole number when it fits, else
// its start and "…" (drawn as a field holding just that would draw it), the number whole in
// the tooltip. Shown for a huge share price, then for a short one, and after typing.
TEST_P(TextFit, ANumberTooLongForTheSmallestFontShowsItsStartAndAnEllipsis) {
    const CWarrant huge =
        ValuedWarrant("huge", 4.5, 4.7, 1e20 / 4.6, 1e20);  // 2.17391304347826e+19
    OpenMainWindow({huge, ValuedWarrant("small", 4.5, 4.7, 1000, 1100)});
    CSimulatorDlg& window = *m_Window;
    auto* list = FindControlAs<QListWidget>(window, IDC_LIST);
    list->setFocus();
    auto* stockPrice = FindControlAs<FieldEdit>(window, IDC_STOCK_PRICE);

    // Every field as it is drawn: the start of its text, "…" only where it does not fit.
    int elided = 0;
    const auto expectStartShown = [&](const std::string& when) {
        for (auto* edit : window.findChildren<FieldEdit*>()) {
            if (!(edit->alignment() & Qt::AlignRight) || edit->ShowsFailure()) {
                continue;
            }
            const std::string where = Where() + ", " + when + ", field " +
                                      edit->objectName().toStdString() + ", \"" +
                                      edit->text().toStdString() + "\"";
            const QString shown = edit->ShownText();
            if (shown == edit->text()) {
                EXPECT_EQ(CutOf(*edit), "") << where;
                continue;
            }
            ++elided;
            {  // the whole number would not have fitted
                QLineEdit whole(edit->text(), edit->parentWidget());
                whole.setAlignment(edit->alignment());
                whole.setFont(edit->font());
                whole.setGeometry(edit->geometry());
                whole.setTextMargins(edit->textMargins());
                whole.show();
                EXPECT_NE(CutOf(whole), "") << where;
            }
            ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << where;
            ASSERT_GE(shown.size(), 4) << where;
            EXPECT_TRUE(edit->text().startsWith(shown.chopped(1))) << where;
            EXPECT_EQ(edit->toolTip(), edit->text()) << where;
            // Drawn exactly as a field holding only that text draws it.
            FieldEdit reference(shown, edit->parentWidget());
            reference.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            reference.setReadOnly(edit->isReadOnly());
            reference.setPalette(edit->palette());  // a result field's own panel colour
            reference.setFont(edit->font());
            reference.setGeometry(edit->geometry());
            reference.show();
            EXPECT_EQ(TextImage(*edit), TextImage(reference)) << where;
        }
    };
    window.SelectItem(0);
    ASSERT_EQ(stockPrice->text(), QStringLiteral("2.17391304347826e+19"));
    expectStartShown("huge");
    EXPECT_GE(elided, 1) << Where();
    window.SelectItem(1);  // no "…" or tooltip left from the huge one
    elided = 0;
    expectStartShown("small");
    EXPECT_EQ(elided, 0) << Where();
    EXPECT_TRUE(stockPrice->toolTip().isEmpty()) << Where();

    // Typed: while the field has the focus the cursor, where the digits go in, stays in view.
    QTest::mouseClick(stockPrice, Qt::LeftButton, {}, stockPrice->rect().center());
    QTest::keyClick(stockPrice, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(stockPrice, QStringLiteral("123456789012345678901234"));
    stockPrice->repaint();  // the edit scrolls its text when it paints
    const QRect cursor = stockPrice->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(stockPrice->rect().contains(cursor.center())) << Where();
    QTest::keyClick(stockPrice, Qt::Key_Tab);  // stored, and shown from its start
    EXPECT_EQ(stockPrice->text(), QStringLiteral("1.23456789012346e+23"));
    elided = 0;
    expectStartShown("typed");
    EXPECT_GE(elided, 1) << Where();
    // Back into the field with Shift+Tab: the whole number selected, its start in view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), stockPrice);
    EXPECT_EQ(stockPrice->selectedText(), stockPrice->text());
    EXPECT_EQ(stockPrice->cursorPosition(), 0);
    stockPrice->repaint();
    const QRect atStart = stockPrice->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_LE(atStart.center().x(), stockPrice->width() / 4) << Where();
}

// Graph 2 at its first size: 151 days labelled every 20 ("12/25", "01/14", …). Under a large
// font (the gtk3 theme) or scale the labels that would run together ("12/2501/1402/03") are
// thinned; no visible label overlaps its neighbour.
TEST_P(TextFit, Graph2DateLabelsNeverOverlap) {
    for (const int width : {400, 300, 900}) {
        CMSChart chart;
        chart.SetLook({ChartKind::Line, {"100%"}, "日付", "株価"});
        chart.resize(width, 400);
        chart.SetCategoryScaleAuto(false);
        chart.SetCategoryScaleDivisionsPerLabel(20);
        chart.SetCategoryScaleDivisionsPerTick(20);
        chart.SetRedraw(false);
        chart.SetRowCount(151);
        chart.SetColumnCount(1);
        for (int r = 1; r <= 151; ++r) {
            chart.SetRow(r);
            chart.SetRowLabel(
                QDate(2026, 12, 25).addDays(r - 1).toString(QStringLiteral("MM/dd")).toStdString());
            chart.SetColumn(1);
            chart.SetData(std::to_string(1000 + r));
        }
        chart.SetRedraw(true);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        QApplication::processEvents();
        auto* axis = qobject_cast<QCategoryAxis*>(chart.Chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        const QFontMetrics metrics(axis->labelsFont());
        const double pixelsPerRow = chart.Chart()->plotArea().width() / (axis->max() - axis->min());
        double previousEnd = -1e9;
        int shown = 0;
        for (const QString& label : axis->categoriesLabels()) {
            if (!label.front().isDigit()) {
                continue;  // a tick without text
            }
            const double centre = axis->endValue(label) * pixelsPerRow;
            const double half = metrics.horizontalAdvance(label) / 2.0;
            EXPECT_GT(centre - half, previousEnd)
                << Where() << ", " << width << " px, \"" << label.toStdString() << "\"";
            previousEnd = centre + half;
            ++shown;
        }
        EXPECT_GE(shown, 2) << Where() << ", " << width << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TextFit, ::testing::ValuesIn(kDesktopStyles),
                         [](const auto& testCase) {
                             std::string name = testCase.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
