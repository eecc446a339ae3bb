// A date picker that carries a time of day: it shows and edits only the date (yyyy/MM/dd,
// drop-down calendar), and keeps the time of day it was last given, so that reading it back
// yields the edited date at that time.
//
// What is typed is read by DateTyping's rule when the typing ends (Tab, Enter, a click, leaving
// the field): a date that exists becomes the picker's date; one that does not (2027/02/30) is
// kept as typed and marked, and the picker's date stays the one stored until it is corrected,
// Esc is pressed or the window is left.
#pragma once

#include <QDateEdit>
#include <QDateTime>
#include <QFont>
#include <QTime>
#include <optional>

#include "DateTyping.h"

class DateTimeCtrl : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateTimeCtrl(QWidget* parent = nullptr);

    // Shows the time given. The same date again keeps a refused text on the screen (the
    // window showing its warrant anew); another date replaces it.
    void SetTime(const QDateTime& time);
    QDateTime GetTime() const;

    // Ends the typing under way: what was typed becomes the date, or is refused and marked.
    void FinishTyping();
    // Drops what was typed and shows the stored date, unmarked.
    void DiscardTyping();
    // Whether the field shows a date typed that is not its date (marked).
    bool ShowsRefusedDate() const { return m_Refused.has_value(); }

    // Makes the font just small enough that a full date fits a picker of the given width.
    void FitDateTextTo(int width);
    // Pixels a date's text can use in a picker of the given width.
    int DateTextRoom(int width) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Digits, separators and their full-width forms, from the keyboard or the input method,
    // are typed; Backspace and Delete take back the last digit; Esc drops what was typed.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab leaves the picker; the arrow keys move between year, month and day.
    bool focusNextPrevChild(bool next) override;

  private:
    // A date typed that is not taken: the text as typed, and the parts it names, if any.
    struct Refused {
        QString text;
        std::optional<DateParts> parts;
    };

    void TypeCharacter(QChar typed);
    void TakeBackDigit();
    void PasteDate();
    void BeginTyping();
    void ShowTyping();
    bool HandleNavigation(QKeyEvent* event);
    DatePart PartAtCursor() const;
    // Why a date read from the typing is not taken; empty when it is.
    QString RefusalOf(const std::optional<DateParts>& parts) const;
    void Refuse(const QString& text, const std::optional<DateParts>& parts, const QString& why);
    void ClearRefusal();
    void ShowText(const QString& text);
    void ShowStoredDate();
    // Shows the calendar's month as Japanese calendars do: "2026年12月".
    void SetUpCalendarHeader();

    QTime m_TimeOfDay;
    QFont m_NaturalFont;  // the dialog font, before any fitting
    // The typing under way: the characters typed, where it began and the parts it began on.
    bool m_Typing = false;
    QString m_Typed;
    DatePart m_TypingStart = DatePart::Year;
    DateParts m_TypingBase;
    std::optional<Refused> m_Refused;
};
