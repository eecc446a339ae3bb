// A date picker that carries a time of day: it shows and edits only the date (short form,
// drop-down calendar), and keeps the time of day it was last given, so that reading it back
// yields the edited date at that time.
#pragma once

#include <QDateEdit>
#include <QDateTime>
#include <QFont>
#include <QTime>

class DateTimeCtrl : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateTimeCtrl(QWidget* parent = nullptr);

    void SetTime(const QDateTime& time);
    QDateTime GetTime() const;

    // Makes the font just small enough that a full date fits a picker of the given width.
    void FitDateTextTo(int width);
    // Pixels a date's text can use in a picker of the given width.
    int DateTextRoom(int width) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A date is typed in one go: "/", "-" or "." move to the next part (unless the part just
    // filled up and moved there by itself), and full-width digits and separators count as
    // their ASCII forms, from the keyboard or the input method.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab leaves the picker; the arrow keys move between year, month and day.
    bool focusNextPrevChild(bool next) override;

  private:
    void TypeCharacter(QChar c, Qt::KeyboardModifiers modifiers);
    // Shows the calendar's month as Japanese calendars do: "2026年12月".
    void SetUpCalendarHeader();

    QTime m_TimeOfDay;
    bool m_PartJustFilled = false;  // the last digit filled a part and moved on to the next
    QFont m_NaturalFont;            // the dialog font, before any fitting
};
