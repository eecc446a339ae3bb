// Data exchange between a dialog's controls and its members, in the vocabulary of the
// binding tables: DDX_Control attaches a member to its control, DDX_Text binds text and
// numbers, DDX_DateTimeCtrl dates, DDX_Radio a radio group's position. A dialog lists its
// bindings once in DoDataExchange; UpdateData runs them in one direction.
#pragma once

#include <QDialog>

#include "CString.h"
#include "CTime.h"
#include "DialogBuilder.h"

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
