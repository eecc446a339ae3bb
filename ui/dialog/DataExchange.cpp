#include "DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "DateTimeCtrl.h"
#include "FieldEdit.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "StringTable.h"

namespace {

QLineEdit* EditOf(CDataExchange* pDX, int id) {
    return FindControlAs<QLineEdit>(*pDX->m_pDlgWnd, id);
}

// Whether the text is the non-finite member as the field shows it: a writable field takes no
// word typed in, but gives back what it was shown.
bool IsShownNonFinite(const std::string& text, double member) {
    if (std::isfinite(member)) {
        return false;
    }
    const std::optional<double> shown = ParseNumber(text, /*acceptNonFinite=*/true);
    return shown && (std::isnan(member) ? std::isnan(*shown) : *shown == member);
}

NumberUnit UnitOf(const QLineEdit& edit) {
    const auto* field = qobject_cast<const FieldEdit*>(&edit);
    return field != nullptr ? field->Unit() : NumberUnit::None;
}

}  // namespace

QString FieldLabelText(const QWidget& field) {
    for (const QLabel* label : field.window()->findChildren<QLabel*>()) {
        if (label->buddy() == &field) {
            return label->text();
        }
    }
    return field.accessibleName();
}

QString NumberMessage(const QString& fieldLabel) {
    const QString request = QString::fromUtf8(ResText(IDS_ENTER_NUMBER));
    if (fieldLabel.isEmpty()) {
        return request;
    }
    return QString::fromUtf8(ResText(IDS_FIELD_MESSAGE)).arg(fieldLabel, request);
}

void CDataExchange::FailNumber(QLineEdit* edit) {
    m_bFailed = true;
    ShowMessageBox(m_pDlgWnd, NumberMessage(FieldLabelText(*edit)),
                   m_pDlgWnd->window()->windowTitle(), QMessageBox::Warning);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    QLineEdit* edit = EditOf(pDX, id);
    if (pDX->Failed() || edit == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = edit->text().toStdString();
    } else {
        SetFieldTextSilently(edit, QString::fromStdString(value));
    }
}

// A number as typed with the input method on, or pasted from a Japanese document: full-width
// digits, signs, point, comma and "ｅ" (and the ideographic space) fold to their ASCII forms.
std::string FoldedNumberText(const QString& text) {
    return FoldNumberWidth(text.normalized(QString::NormalizationForm_KC).toStdString());
}

std::optional<double> ReadTypedNumber(const QString& text, NumberUnit unit) {
    return ParseNumber(FoldedNumberText(text), false, unit);
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    QLineEdit* edit = EditOf(pDX, id);
    if (pDX->Failed() || edit == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // Result fields may show an infinity; reading them back must not lock the window.
        const std::string text = FoldedNumberText(edit->text());
        auto number = ParseNumber(text, edit->isReadOnly(), UnitOf(*edit));
        if (!number && IsShownNonFinite(text, value)) {
            number = value;  // as the field was shown (a value from the file): not a lock
        }
        if (!number) {
            pDX->FailNumber(edit);
            return;
        }
        value = *number;
    } else {
        SetFieldTextSilently(edit, QString::fromStdString(FormatNumber(value)));
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CTime& value) {
    auto* picker = FindControlAs<DateTimeCtrl>(*pDX->m_pDlgWnd, id);
    if (pDX->Failed() || picker == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        {
            // What is typed is taken now; its change is this read, not a handler of its own.
            const QSignalBlocker blocker(picker);
            picker->FinishTyping();
        }
        value = FromQDateTime(picker->GetTime());  // the stored date while a typed one is refused
    } else {
        const QSignalBlocker blocker(picker);
        picker->SetTime(ToQDateTime(value));
    }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    QButtonGroup* group = RadioGroupOf(*pDX->m_pDlgWnd, id);
    if (pDX->Failed() || group == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = group->checkedButton() ? group->id(group->checkedButton()) : -1;
        return;
    }
    const QSignalBlocker groupBlocker(group);
    QAbstractButton* target = group->button(value);
    // An exclusive group cannot uncheck its last button; lift the rule while setting.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        const QSignalBlocker blocker(button);
        button->setChecked(button == target);
    }
    group->setExclusive(true);
    RefreshRadioTabStop(group);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

QDateTime ToQDateTime(CTime time) {
    return QDateTime::fromSecsSinceEpoch(time.GetTime());
}

CTime FromQDateTime(const QDateTime& time) {
    return CTime(time.toSecsSinceEpoch());
}
