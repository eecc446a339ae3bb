// The one editing rule of the typed cells and the text editors of the windows:
//  - an editor opened any way (a double-click, F2, Tab from the cell before, a key or an input
//    method's text typed straight into a selected cell) starts with its whole old text
//    selected, so that typing replaces it, and keeps it so while it is only shown again;
//  - Esc puts the old text back;
//  - Enter and Tab (Shift+Tab) commit at once, before any other event is handled, so a command
//    already waiting in the event queue never runs between the typing and its store;
//  - a text confirmed unchanged is no edit: what the cell showed (a value from the file that
//    the typed rules would refuse) is accepted back as it stands.
//
// The free functions serve any QLineEdit (the main window's fields show a stored value through
// SetTextKeepingWholeSelection); TypedCellDelegate applies them to the cells of an
// item view, with a reader that turns the typed text into the value to store or refuses it.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

// What a key does to an open editor.
enum class EditingKey { None, Commit, CommitAndNext, CommitAndPrevious, Restore };
EditingKey EditingKeyOf(const QKeyEvent& key);

// Shows a new text in an editor (a value shown again after a store). A text wholly selected in
// an editor with the focus, which typing would replace, stays wholly selected, its cursor at
// the same end.
void SetTextKeepingWholeSelection(QLineEdit& editor, const QString& text);
// Shows the editor's old text, wholly selected, and remembers it as the text it opened with.
void OpenForReplacing(QLineEdit& editor, const QString& oldText);
// Shows a new old text (the value changed while the editor was open): only while nothing has
// been typed, which is kept as it is.
void ShowAgainIfUntouched(QLineEdit& editor, const QString& oldText);
// Esc: the old text back, wholly selected.
void RestoreOpeningText(QLineEdit& editor);
// Whether the text is still the one the editor opened with.
bool IsUnchangedSinceOpening(const QLineEdit& editor);

// How a cell reads a typed text: the value to store (an invalid QVariant clears the cell), or
// the refusal's message.
struct CellReading {
    std::optional<QVariant> value;
    QString refusal;

    static CellReading Store(QVariant v) { return {std::move(v), {}}; }
    static CellReading Refuse(QString message) { return {std::nullopt, std::move(message)}; }
};

class TypedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using Reader = std::function<CellReading(const QModelIndex& index, const QString& text)>;

    // inputHints: what the editor asks of the input method.
    TypedCellDelegate(Reader reader, Qt::InputMethodHints inputHints, QObject* parent = nullptr);

    // Edits these columns of the view; the view's input-method text, typed straight into a
    // selected cell, opens the editor as a key does and becomes its first text.
    void AttachTo(QAbstractItemView& view, std::initializer_list<int> columns);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Reads the editor's text; a refusal is told in a box and nothing reaches the model.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor open now, if any.
    QLineEdit* OpenEditor() const { return m_Open.data(); }
    // Commits the open editor and closes it, as Enter does. False when its text was refused
    // (the editor then stays open with its text selected); true when nothing was open.
    bool CommitOpenEditor();
    // Closes the open editor without committing it (its window goes: what a commit refused
    // stays unstored, and no box is raised for it).
    void DiscardOpenEditor();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool OpenByInputMethod(QAbstractItemView& view, QEvent* event);
    // Commits, then closes with the hint; a refused text keeps the editor open.
    bool CommitAndClose(QLineEdit* editor, EndEditHint hint);

    Reader m_Reader;
    Qt::InputMethodHints m_InputHints;
    mutable QPointer<QLineEdit> m_Open;
    mutable bool m_Refused = false;  // the last commit's text was refused
};
