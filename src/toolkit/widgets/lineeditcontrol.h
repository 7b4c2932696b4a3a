#ifndef KELM_WIDGETS_LINEEDITCONTROL_H
#define KELM_WIDGETS_LINEEDITCONTROL_H

#include "directioncount.h"
#include "edithistory.h"

#include <QClipboard>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextLayout>

class QInputMethodEvent;
class QKeyEvent;

namespace toolkit {

// The text of a single-line edit and everything done to it: the cursor, the
// selection, the keys, an input method's composition, the clipboard, undo and
// redo, with the signals and the accessibility events each sends, in
// QLineEdit's order and with its arguments. It lays nothing out, so that each
// of these costs the same for a text of a million characters as for a name;
// the widget shows it (LongTextLineEdit).
class LineEditControl : public QObject
{
    Q_OBJECT

public:
    // accessibleObject is what accessibility events name as their source.
    explicit LineEditControl(QObject *accessibleObject);

    QString text() const;
    int length() const;
    int cursor() const;
    bool hasSelectedText() const;
    bool allSelected() const;
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    // The raw ends of the selection, as the painting marks them.
    int selectionBegin() const;
    int selectionFinish() const;
    int anchor() const;
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    Qt::LayoutDirection layoutDirection() const;
    // The direction a direction key chose, or Qt::LayoutDirectionAuto.
    Qt::LayoutDirection chosenDirection() const;
    // The direction of the line shown, as found in the text and its
    // composition.
    Qt::LayoutDirection shownDirection() const;
    // Whether every character, the composition's too, keeps the order it
    // has in the line shown, so that any stretch shows as in the whole line.
    bool runsOneWay() const;

    // An input method's text being composed, shown at preeditPosition, and
    // the cursor within it.
    bool composeMode() const;
    QString preeditText() const;
    int preeditPosition() const;
    int preeditCursor() const;
    bool hidesCursor() const;
    // How the input method formats its text, at positions of the shown text.
    QList<QTextLayout::FormatRange> preeditFormats() const;

    void setText(const QString &text);
    void insert(const QString &text);
    void clear();
    void moveCursor(int position, bool mark = false);
    void setCursorPosition(int position);
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void selectWordAtPos(int position);
    void home(bool mark);
    void end(bool mark);
    void undo();
    void redo();
    void backspace();
    void del();
    void deleteSelected();
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void commitPreedit();

    void processKeyEvent(QKeyEvent *event);
    void processShortcutOverrideEvent(QKeyEvent *event);
    void processInputMethodEvent(QInputMethodEvent *event);

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();
    // The shown text or its composition changed.
    void displayChanged();
    // Characters were removed at position and others put in their place;
    // a whole new text is a displayChanged() alone.
    void textReplaced(int position, int removed, int inserted);
    void updateMicroFocus();
    void editingFinished();

private:
    void insertText(int position, const QString &text);
    void removeText(int position, int count);
    QString steppedText() const;
    void cursorForward(bool mark, int steps);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);
    void internalSetText(const QString &text);
    void internalInsert(const QString &text);
    void internalDelete(bool wasBackspace = false);
    void removeSelectedText();
    void keepCursorInText();
    void internalDeselect();
    void internalUndo();
    void internalRedo();
    void addCommand(EditHistory::Kind kind, int position, QChar character, int selectionStart,
                    int selectionEnd);
    void separate();
    void finishChange(bool edited = true);
    void emitCursorPositionChanged();
    void cancelComposition();
    bool isAcceptableInput(const QKeyEvent *event) const;

    QObject *m_accessibleObject;
    QString m_text;
    int m_cursor = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    int m_lastCursorPosition = -1;
    bool m_textDirty = false;
    bool m_selectionDirty = false;
    bool m_separator = false;
    EditHistory m_history;
    DirectionCount m_directions;
    Qt::LayoutDirection m_layoutDirection = Qt::LayoutDirectionAuto;

    QString m_preeditText;
    int m_preeditPosition = -1;
    int m_preeditCursor = 0;
    bool m_hideCursor = false;
    QList<QTextLayout::FormatRange> m_preeditFormats;
    bool m_windowsKeys;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LINEEDITCONTROL_H
