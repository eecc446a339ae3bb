/*
 * Tells an edit from a mere confirmation by keeping the opening text as a dynamic property on the
 * editor and comparing the current text with it. For a cell, the view calls createEditor,
 * setEditorData, setModelData and destroyEditor in turn, and m_Open follows the editor through
 * them. The handled keys and CommitOpenEditor go through CommitAndClose, which emits commitData;
 * the view answers within that signal by calling setModelData, which leaves its verdict in
 * m_Refused. CommitAndClose reads the flag as soon as the signal returns, so the delegate must
 * stay directly connected to its view.
 */
#include "EditingRule.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "MessageBox.h"

namespace {

// The editor's opening text, kept on the editor itself.
constexpr char kOpeningText[] = "openingText";

void SetTextWhollySelected(QLineEdit& editor, const QString& text) {
    editor.setText(text);
    editor.selectAll();
}

}  // namespace

void SetTextKeepingWholeSelection(QLineEdit& editor, const QString& text) {
    // Selection and cursor are read before setText, which clears the one and moves the other to
    // the end.
    const bool whole =
        editor.hasFocus() && !editor.text().isEmpty() && editor.selectedText() == editor.text();
    const bool cursorAtStart = editor.cursorPosition() == 0;
    editor.setText(text);
    if (!whole) {
        return;
    }
    const auto length = static_cast<int>(text.size());
    if (cursorAtStart) {
        // A negative length selects backwards: for "125" the call is setSelection(3, -3), which
        // anchors at 3 and leaves the cursor at 0, so a long text stays scrolled to its start.
        editor.setSelection(length, -length);
    } else {
        editor.selectAll();
    }
}

EditingKey EditingKeyOf(const QKeyEvent& key) {
    // Enter on the number pad carries KeypadModifier and would otherwise fail the NoModifier tests
    // below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return modifiers == Qt::NoModifier ? EditingKey::Commit : EditingKey::None;
        case Qt::Key_Tab:
            return modifiers == Qt::NoModifier ? EditingKey::CommitAndNext : EditingKey::None;
        case Qt::Key_Backtab:
            // Shift+Tab arrives as Key_Backtab with Shift still set, so a NoModifier test would
            // reject it.
            return EditingKey::CommitAndPrevious;
        case Qt::Key_Escape:
            return modifiers == Qt::NoModifier ? EditingKey::Restore : EditingKey::None;
        default:
            return EditingKey::None;
    }
}

void OpenForReplacing(QLineEdit& editor, const QString& oldText) {
    editor.setProperty(kOpeningText, oldText);
    SetTextWhollySelected(editor, oldText);
}

void ShowAgainIfUntouched(QLineEdit& editor, const QString& oldText) {
    if (!IsUnchangedSinceOpening(editor) || editor.text() == oldText) {
        return;
    }
    // Property and text move together, so the editor still counts as untouched. Opened with "10"
    // and shown again as "12", it commits nothing on Enter; had "15" been typed, the check above
    // would have kept both the "15" and the "10" that Esc brings back.
    editor.setProperty(kOpeningText, oldText);
    SetTextKeepingWholeSelection(editor, oldText);
}

void RestoreOpeningText(QLineEdit& editor) {
    SetTextWhollySelected(editor, editor.property(kOpeningText).toString());
}

// Compares texts, not keystrokes: typing something and then the old text again counts as
// unchanged. Without isValid, an empty editor that never went through OpenForReplacing would pass
// as unchanged, since an invalid QVariant reads as an empty string.
bool IsUnchangedSinceOpening(const QLineEdit& editor) {
    const QVariant opening = editor.property(kOpeningText);
    return opening.isValid() && editor.text() == opening.toString();
}

// ---- the delegate --------------------------------------------------------------------------

TypedCellDelegate::TypedCellDelegate(Reader reader, Qt::InputMethodHints inputHints,
                                     QObject* parent)
    : QStyledItemDelegate(parent), m_Reader(std::move(reader)), m_InputHints(inputHints) {}

// The view does not take ownership of the delegate, which has to live as long as it is attached.
// The event filter is for the view's own input-method events; the editors' events reach
// eventFilter because the view installs the delegate on them.
void TypedCellDelegate::AttachTo(QAbstractItemView& view, std::initializer_list<int> columns) {
    for (int column : columns) {
        view.setItemDelegateForColumn(column, this);
    }
    view.installEventFilter(this);
}

// The view alone opens an editor for a key, not for an input method's text, which it would
// drop: opened here, the editor gets the text with its old one selected, as for a key.
bool TypedCellDelegate::OpenByInputMethod(QAbstractItemView& view, QEvent* event) {
    const auto* input = static_cast<QInputMethodEvent*>(event);
    const QModelIndex current = view.currentIndex();
    // Left to the view: an editor already showing, a current cell of another delegate, a view that
    // does not open on typing, and an event with neither committed nor preedit text, which would
    // open an editor for nothing.
    if ((!m_Open.isNull() && !m_Open->isHidden()) || !current.isValid() ||
        view.itemDelegateForIndex(current) != this ||
        !(view.editTriggers() & QAbstractItemView::AnyKeyPressed) ||
        (input->commitString().isEmpty() && input->preeditString().isEmpty())) {
        return false;
    }
    // edit() runs createEditor and setEditorData before it returns, so m_Open is set here unless
    // the view opened no editor, as for a cell that is not editable.
    view.edit(current);
    if (m_Open.isNull()) {
        return false;
    }
    QCoreApplication::sendEvent(m_Open.data(), event);
    return true;
}

QWidget* TypedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setInputMethodHints(m_InputHints);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) {
        editor->setAlignment(static_cast<Qt::Alignment>(alignment.toInt()));
    }
    m_Open = editor;
    return editor;
}

void TypedCellDelegate::setEditorData(QWidget* widget, const QModelIndex& index) const {
    auto* editor = qobject_cast<QLineEdit*>(widget);
    if (editor == nullptr) {
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    // The view calls this on opening and again when the cell's data changes; a new editor has no
    // opening text yet, which tells the two apart.
    if (editor->property(kOpeningText).isValid()) {
        ShowAgainIfUntouched(*editor, text);  // the value changed while the editor was open
    } else {
        OpenForReplacing(*editor, text);
    }
}

void TypedCellDelegate::setModelData(QWidget* widget, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    // Cleared before the early return, so that an unchanged text also counts as accepted in
    // CommitAndClose.
    m_Refused = false;
    auto* editor = qobject_cast<QLineEdit*>(widget);
    if (editor == nullptr || IsUnchangedSinceOpening(*editor)) {
        return;  // confirmed as shown: no edit
    }
    const CellReading reading = m_Reader(index, editor->text());
    // Tests the optional, not the QVariant in it: an invalid QVariant is still a value and goes on
    // to setData.
    if (!reading.value) {
        m_Refused = true;
        ShowMessageBox(editor, reading.refusal, editor->window()->windowTitle(),
                       QMessageBox::Warning);
        return;
    }
    model->setData(index, *reading.value, Qt::EditRole);
}

void TypedCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The base class only schedules the deletion, so the pointer is cleared here; the comparison
    // keeps the end of an older editor from forgetting a newer one.
    if (editor == m_Open.data()) {
        m_Open = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TypedCellDelegate::CommitOpenEditor() {
    QLineEdit* editor = m_Open.data();
    // A hidden editor has been let go by its view (its cell went) and is only waiting to go.
    return editor == nullptr || editor->isHidden() ||
           CommitAndClose(editor, QAbstractItemDelegate::NoHint);
}

// With no commitData before closeEditor, neither setModelData nor the reader runs.
void TypedCellDelegate::DiscardOpenEditor() {
    if (QLineEdit* editor = m_Open.data(); editor != nullptr && !editor->isHidden()) {
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

bool TypedCellDelegate::CommitAndClose(QLineEdit* editor, EndEditHint hint) {
    emit commitData(editor);  // the view commits at once, through setModelData
    if (m_Refused) {
        // The message box may have taken the focus; with it back and the text selected, typing
        // replaces the refused text.
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        return false;
    }
    emit closeEditor(editor, hint);
    return true;
}

bool TypedCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
        return event->type() == QEvent::InputMethod && OpenByInputMethod(*view, event);
    }
    // A hidden editor has been let go by its view; one that is no QLineEdit any more is being
    // destroyed: nothing of either is committed.
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor == nullptr || editor->isHidden()) {
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    switch (EditingKeyOf(*static_cast<QKeyEvent*>(event))) {
        case EditingKey::Commit:
            CommitAndClose(editor, QAbstractItemDelegate::SubmitModelCache);
            // The key is consumed even when the text was refused, so Tab cannot move the focus off
            // an editor that stays open.
            return true;
        case EditingKey::CommitAndNext:
            CommitAndClose(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        case EditingKey::CommitAndPrevious:
            CommitAndClose(editor, QAbstractItemDelegate::EditPreviousItem);
            return true;
        case EditingKey::Restore:
            // With the opening text back first, a commit set off by the closing would find it
            // unchanged and store nothing.
            RestoreOpeningText(*editor);
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        case EditingKey::None:
            break;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
