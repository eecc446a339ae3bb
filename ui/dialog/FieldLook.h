// How the program's fields look under any style: a thin frame of their own, small fixed
// margins, and a font made smaller for a text that would not fit otherwise. Styles differ a
// lot in the frame and padding they put inside an edit (Adwaita's cost three digits of a
// 33-unit field); drawn this way, the dialog-unit sizes always leave room for the text.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QPainter;
class QPalette;
class QRect;
class QStyle;
class QWidget;

// Width of the frame a field draws itself, and of a date picker's drop-down button, in pixels.
inline constexpr int kFieldFrameWidth = 1;
inline constexpr int kDropDownButtonWidth = 13;

// The style of the fields: the application's style, except that an edit's text uses the
// whole edit, its panel is the plain base colour, and a picker (a combo box) has a fixed
// frame, edit field and drop-down button. Follows a change of the application style.
QStyle* FieldStyle();

// Draws the field's sunken one-pixel frame just inside rect; in the selection colour while the
// field has the keyboard focus (the style's own focus frame is not drawn).
void DrawFieldFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused);
// The frame of that field as it stands: red and two pixels wide while it is marked as an error.
void DrawFieldFrame(QPainter& painter, const QWidget& field, bool focused);

// A field marked as holding something the program does not use, or a figure the window doubts:
// a red frame and text, and the reason as its tooltip (whatever tooltip it has otherwise; a
// number shrunk to fit keeps its whole text above it), until the mark is cleared with an empty
// reason. A note only explains: its tooltip, no red. Fields that draw their frame with
// DrawFieldFrame show it; the reason also follows the field's own accessible description,
// which comes back when the mark goes. A field's own mark on what was typed into it (a date
// that does not exist) is shown before the window's mark on its value, which comes back after.
enum class MarkSource { Window, Typing };
enum class MarkKind { Error, Note };
void SetFieldMark(QWidget* field, const QString& reason, MarkSource source = MarkSource::Window,
                  MarkKind kind = MarkKind::Error);
// The reason shown; empty when the field is not marked.
QString FieldMark(const QWidget* field);
bool IsMarkedAsError(const QWidget* field);
// Red that stays readable (4.5 : 1) on a field's own base colour, light or dark.
QColor MarkColour(const QPalette& palette);

// Pixels of an edit's width that its line of text can use: its contents rectangle as the
// edit's own style gives it, less its text margins and the edit's inner margins.
int LineEditTextRoom(const QLineEdit& edit);

// True when an edit with room pixels shows text in font without scrolling: besides the text,
// the edit keeps a pixel for the cursor and the font's largest overhangs on either side.
bool TextFits(const QFont& font, const QString& text, int room);

// natural when text fits room in it, else the largest smaller size (in half points, down to a
// legible minimum) in which it does.
QFont FontToFit(const QFont& natural, const QString& text, int room);

// The start of text and "…", as much as fits room in font (text itself when it fits).
QString ElidedToFit(const QFont& font, const QString& text, int room);

// The rectangle of an edit in which its line of text lies (LineEditTextRoom wide).
QRect TextRoomRect(const QLineEdit& edit);
