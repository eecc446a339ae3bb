// Data exchange between a dialog's controls and its members, in the vocabulary of the
// binding tables: DDX_Control attaches a member to its control, DDX_Text binds text and
// numbers, DDX_DateTimeCtrl dates, DDX_Radio a radio group's position. A dialog lists its
// bindings once in DoDataExchange; UpdateData runs them in one direction.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "CString.h"
#include "CTime.h"
#include "DialogBuilder.h"
#include "NumberText.h"

class QLineEdit;

class CDataExchange {
  public:
    CDataExchange(QWidget* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // A field could not be read: the toolkit's message, then the focus goes to the field
    // with its text selected, and every later exchange of this run does nothing.
    void FailNumber(QLineEdit* edit);
    bool Failed() const { return m_bFailed; }

    QWidget* m_pDlgWnd;
    bool m_bSaveAndValidate;

  private:
    bool m_bFailed = false;
};

// The text of a number as a field reads it: full-width forms folded, then ParseNumber.
std::string FoldedNumberText(const QString& text);
// A number typed into a cell as a number field reads it ("2,500", "２５００", "2850円" where the
// unit is 円); nothing when it is no number.
std::optional<double> ReadTypedNumber(const QString& text, NumberUnit unit = NumberUnit::None);

// The words that name a field: the text of its label (the label whose buddy it is), else its
// accessible name, which the dialog builder takes from the control that names it (a forecast
// edit's radio button); empty when nothing names it.
QString FieldLabelText(const QWidget& field);
// The toolkit's request for a number about one field ("原資産価値: 数値を入力してください。");
// the request alone when the label is empty.
QString NumberMessage(const QString& fieldLabel);

template <class Widget>
void DDX_Control(CDataExchange* pDX, int id, Widget*& member) {
    if (pDX->Failed() || member != nullptr) {
        return;
    }
    member = FindControlAs<Widget>(*pDX->m_pDlgWnd, id);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CTime& value);
void DDX_Radio(CDataExchange* pDX, int id, int& value);

// A QDialog with a binding table. Showing (UpdateData(false)) never raises a handler.
class CDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

    // True when every field was read (or when showing); false at the first unreadable one.
    bool UpdateData(bool saveAndValidate = true);

  protected:
    virtual void DoDataExchange(CDataExchange* pDX);
};

// CTime <-> the local calendar time a picker shows.
QDateTime ToQDateTime(CTime time);
CTime FromQDateTime(const QDateTime& time);
