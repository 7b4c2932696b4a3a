#include "longtextlineedit.h"

#include "longtextlineeditaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace toolkit {

namespace {

// QLineEdit's margins between its contents rectangle and its text, and the
// shape of the cursor rectangle it reports: from 5 pixels before the cursor,
// 9 pixels wider than the cursor and one pixel higher than the line.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
constexpr int cursorRectangleLead = 5;
constexpr int cursorRectangleWidening = 9;

// QLineEdit holds the characters this far to either side of the cursor of a
// long text, and is given another part once the cursor comes nearer than
// partMargin to an edge of its part that is not an end of the text, or its
// part has grown to more than three reaches. Both lie far beyond what the
// view shows and what a mouse dragged across the screen reaches, and laying
// out such a part takes well under a millisecond.
constexpr int partReach = 2048;
constexpr int partMargin = 512;

// What QLineEdit shows of a text: characters without a picture of their own
// are shown as blanks.
QString displayed(QString text)
{
    for (QChar &character : text) {
        const char16_t code = character.unicode();
        if ((code < 0x20 && code != 0x09) || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator || character == QChar::ObjectReplacementCharacter)
            character = QLatin1Char(' ');
    }
    return text;
}

// Lays out the part of text around position cursor that reaches at least
// extent pixels to either side of the cursor, or to the end of the text on
// that side, and returns where that part starts in text. The part never
// splits a surrogate pair.
int layOutAround(QTextLayout &layout, const QString &text, int cursor, int extent)
{
    qint64 before = qMax(64, extent);
    qint64 after = before;
    for (;;) {
        int from = int(qMax(qint64(0), cursor - before));
        int to = int(qMin(qint64(text.size()), cursor + after));
        if (from > 0 && text.at(from).isLowSurrogate())
            --from;
        if (to < text.size() && text.at(to).isLowSurrogate())
            ++to;
        layout.setText(displayed(text.mid(from, to - from)));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal cursorX = line.cursorToX(cursor - from);
        const bool shortBefore = from > 0 && cursorX < extent;
        const bool shortAfter = to < text.size() && line.naturalTextWidth() - cursorX < extent;
        if (!shortBefore && !shortAfter)
            return from;
        if (shortBefore)
            before *= 2;
        if (shortAfter)
            after *= 2;
    }
}

// Drag-and-drop events carry their answer back in their acceptance and
// drop action.
void takeAnswer(QDropEvent *event, const QDropEvent &answered)
{
    event->setDropAction(answered.dropAction());
    event->setAccepted(answered.isAccepted());
}

TextChange::Kind kindOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier))
        return TextChange::Kind::Backspace;
    if (event->matches(QKeySequence::Delete))
        return TextChange::Kind::Delete;
    if (!event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & Qt::ControlModifier))
        return TextChange::Kind::Typing;
    return TextChange::Kind::Other;
}

bool isWordMove(const QKeyEvent *event)
{
    return event->matches(QKeySequence::MoveToNextWord) || event->matches(QKeySequence::MoveToPreviousWord)
            || event->matches(QKeySequence::SelectNextWord)
            || event->matches(QKeySequence::SelectPreviousWord);
}

bool deletesSomething(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Delete)
            || event->matches(QKeySequence::DeleteStartOfWord)
            || event->matches(QKeySequence::DeleteEndOfWord);
}

} // namespace

LongTextLineEdit::LongTextLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Assistive tools read the whole text from the edit's own interface;
    // installing the factory again, for the next edit, changes nothing.
    QAccessible::installFactory(&LongTextLineEditAccessible::create);

    connect(&m_cursorBlink, &QTimer::timeout, this, [this] {
        m_cursorBlinkedOn = !m_cursorBlinkedOn;
        update();
    });
    // The edit changes QLineEdit's part with QLineEdit's signals blocked, so
    // what arrives here comes from QLineEdit's own functions called by others.
    connect(this, &QLineEdit::textChanged, this, &LongTextLineEdit::takeExternalChange);
    connect(this, &QLineEdit::cursorPositionChanged, this, &LongTextLineEdit::restartCursorBlink);
}

QString LongTextLineEdit::text() const
{
    return m_text;
}

int LongTextLineEdit::cursorPosition() const
{
    return caret().cursor;
}

void LongTextLineEdit::setCursorPosition(int position)
{
    if (position <= m_text.size())
        moveCaret({qMax(0, position), qMax(0, position)});
}

int LongTextLineEdit::cursorPositionAt(const QPoint &position)
{
    return m_partFrom + QLineEdit::cursorPositionAt(inQLineEditsView(position).toPoint());
}

bool LongTextLineEdit::hasSelectedText() const
{
    const Caret now = caret();
    return now.cursor != now.anchor;
}

QString LongTextLineEdit::selectedText() const
{
    return hasSelectedText() ? m_text.mid(selectionStart(), selectionLength()) : QString();
}

int LongTextLineEdit::selectionStart() const
{
    const Caret now = caret();
    return now.cursor == now.anchor ? -1 : qMin(now.cursor, now.anchor);
}

int LongTextLineEdit::selectionEnd() const
{
    const Caret now = caret();
    return now.cursor == now.anchor ? -1 : qMax(now.cursor, now.anchor);
}

int LongTextLineEdit::selectionLength() const
{
    const Caret now = caret();
    return qAbs(now.cursor - now.anchor);
}

// As QLineEdit's: a negative length selects backwards from start, and the
// cursor ends at the far end of the selection.
void LongTextLineEdit::setSelection(int start, int length)
{
    if (start < 0 || start > m_text.size())
        return;
    const int end = int(qBound(qint64(0), qint64(start) + length, qint64(m_text.size())));
    moveCaret({end, start});
}

void LongTextLineEdit::deselect()
{
    const int cursor = caret().cursor;
    moveCaret({cursor, cursor});
}

void LongTextLineEdit::home(bool mark)
{
    moveCaret({0, mark ? caret().anchor : 0});
}

void LongTextLineEdit::end(bool mark)
{
    const int end = int(m_text.size());
    moveCaret({end, mark ? caret().anchor : end});
}

void LongTextLineEdit::insert(const QString &text)
{
    replaceSelection(text, TextChange::Kind::Other);
}

bool LongTextLineEdit::isUndoAvailable() const
{
    return !isReadOnly() && m_history.canUndo();
}

bool LongTextLineEdit::isRedoAvailable() const
{
    return !isReadOnly() && m_history.canRedo();
}

// Like QLineEdit's, the text and the cursor are set, the selection and the
// undo history are dropped; the change is announced only if the text differs.
void LongTextLineEdit::setText(const QString &text)
{
    const Caret before = caret();
    const QString kept = text.left(maxLength());
    const bool changed = kept != m_text;
    m_text = kept;
    m_history.clear();
    m_joinable = false;
    place({int(m_text.size()), int(m_text.size())}, Placing::JumpingRight);
    if (changed)
        emit textChanged(m_text);
    announceCaret(before, caret());
}

void LongTextLineEdit::clear()
{
    if (!m_text.isEmpty())
        change(0, int(m_text.size()), QString(), {0, 0}, TextChange::Kind::Other, true, false);
}

void LongTextLineEdit::selectAll()
{
    moveCaret({int(m_text.size()), 0});
}

void LongTextLineEdit::undo()
{
    if (!isUndoAvailable())
        return;
    const TextChange taken = m_history.undo();
    change(taken.at, int(taken.inserted.size()), taken.removed, {taken.cursorBefore, taken.anchorBefore},
           TextChange::Kind::Other, false, true);
    m_joinable = false;
}

void LongTextLineEdit::redo()
{
    if (!isRedoAvailable())
        return;
    const TextChange taken = m_history.redo();
    change(taken.at, int(taken.removed.size()), taken.inserted, {taken.cursorAfter, taken.anchorAfter},
           TextChange::Kind::Other, false, true);
    m_joinable = false;
}

void LongTextLineEdit::cut()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    replaceSelection(QString(), TextChange::Kind::Other);
}

void LongTextLineEdit::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LongTextLineEdit::paste()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!pasted.isEmpty() || hasSelectedText())
        replaceSelection(pasted, TextChange::Kind::Other);
}

QVariant LongTextLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QVariant answer = QLineEdit::inputMethodQuery(query);
    // The text around the cursor and the positions in it that input methods
    // are told are those of QLineEdit's part, which agree among themselves;
    // only the absolute position counts from the start of the whole text.
    if (query == Qt::ImAbsolutePosition)
        return answer.toInt() + m_partFrom;
    if (!paintsItself() || (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle))
        return answer;
    QRect rectangle = m_cursorRectangleShape.isNull() ? answer.toRect() : m_cursorRectangleShape;
    rectangle.moveLeft(answer.toRect().x() - m_scrollBeyondQLineEdit);
    return rectangle;
}

void LongTextLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (handledOnTheWholeText(event)) {
        event->accept();
        return;
    }
    // Enter changes nothing, and the signals it gives must go out.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto handle = [this, event] { QLineEdit::keyPressEvent(event); };
    handOver(handle, kindOf(event));
    // A word move stops at the edge of QLineEdit's part when the word goes on.
    const auto atPartEdge = [this] {
        const int cursor = caret().cursor;
        return (cursor == m_partFrom && m_partFrom > 0)
                || (cursor == partEnd() && partEnd() < m_text.size());
    };
    while (isWordMove(event) && holdsPart() && atPartEdge()) {
        place(caret(), Placing::KeepingTheView);
        handOver(handle, TextChange::Kind::Other);
    }
    if (m_anchorBeyond >= 0 && hasSelectedText())
        copyToSelectionClipboard();
}

// Paints as QLineEdit does, but lays out and draws only the part of the text
// around the cursor that reaches twice the view's width to either side.
void LongTextLineEdit::paintEvent(QPaintEvent *event)
{
    if (paintsItself()) {
        paintShownPart();
        return;
    }
    QLineEdit::paintEvent(event);
    // QLineEdit has now scrolled its own view to what it shows.
    m_scrollBeyondQLineEdit = 0;
}

void LongTextLineEdit::focusInEvent(QFocusEvent *event)
{
    const bool hadSelection = hasSelectedText();
    handOver([this, event] { QLineEdit::focusInEvent(event); }, TextChange::Kind::Other);
    // QLineEdit selects all it holds when the focus comes by the keyboard.
    const Qt::FocusReason reason = event->reason();
    if (!hadSelection && holdsPart()
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason))
        selectAll();
    restartCursorBlink();
}

// QLineEdit repaints only where it last put the cursor, which is elsewhere
// in the view of a long text.
void LongTextLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_cursorBlink.stop();
    if (paintsItself())
        update();
}

void LongTextLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const bool input = !event->commitString().isEmpty() || !event->preeditString().isEmpty()
            || event->replacementLength() > 0;
    if (input && m_anchorBeyond >= 0 && hasSelectedText())
        replaceSelection(QString(), TextChange::Kind::Other);
    m_composing = !event->preeditString().isEmpty();
    handOver([this, event] { QLineEdit::inputMethodEvent(event); },
             event->commitString().isEmpty() ? TextChange::Kind::Other : TextChange::Kind::Typing);
}

void LongTextLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (holdsPart() && event->button() == Qt::LeftButton && m_sinceDoubleClick.isValid()
        && m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (event->position().toPoint() - m_doubleClickedAt).manhattanLength()
                < QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        selectAll();
        copyToSelectionClipboard();
        event->accept();
        return;
    }
    // A selection wider than QLineEdit's part is never dragged away; a click
    // into it only places the cursor, as a click that drags nothing does.
    if (m_anchorBeyond >= 0 && hasSelectedText() && !(event->modifiers() & Qt::ShiftModifier)
        && event->button() != Qt::RightButton)
        deselect();
    handOver([this, event] {
        forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mousePressEvent(shifted); });
    }, TextChange::Kind::Other);
}

void LongTextLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    handOver([this, event] {
        forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseMoveEvent(shifted); });
    }, TextChange::Kind::Other);
}

void LongTextLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // On X11 the middle button pastes the selection where it was pressed.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!pasted.isEmpty())
            replaceSelection(pasted, TextChange::Kind::Other);
        event->accept();
        return;
    }
    handOver([this, event] {
        forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseReleaseEvent(shifted); });
    }, TextChange::Kind::Other);
    if (event->button() == Qt::LeftButton && m_anchorBeyond >= 0 && hasSelectedText())
        copyToSelectionClipboard();
}

void LongTextLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    handOver([this, event] {
        forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseDoubleClickEvent(shifted); });
    }, TextChange::Kind::Other);
    m_sinceDoubleClick.start();
    m_doubleClickedAt = event->position().toPoint();
}

void LongTextLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    QDragEnterEvent shifted(inQLineEditsView(event->position()).toPoint(), event->possibleActions(),
                            event->mimeData(), event->buttons(), event->modifiers());
    handOver([this, &shifted] { QLineEdit::dragEnterEvent(&shifted); }, TextChange::Kind::Other);
    takeAnswer(event, shifted);
}

void LongTextLineEdit::dragMoveEvent(QDragMoveEvent *event)
{
    QDragMoveEvent shifted(inQLineEditsView(event->position()).toPoint(), event->possibleActions(),
                           event->mimeData(), event->buttons(), event->modifiers());
    handOver([this, &shifted] { QLineEdit::dragMoveEvent(&shifted); }, TextChange::Kind::Other);
    takeAnswer(event, shifted);
}

void LongTextLineEdit::dropEvent(QDropEvent *event)
{
    QDropEvent shifted(inQLineEditsView(event->position()), event->possibleActions(),
                       event->mimeData(), event->buttons(), event->modifiers());
    handOver([this, &shifted] { QLineEdit::dropEvent(&shifted); }, TextChange::Kind::Other);
    takeAnswer(event, shifted);
}

// QLineEdit's menu, with QLineEdit's translated texts, whose entries act on
// the whole text through this edit.
void LongTextLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const auto rewire = [menu](const char *text, bool enabled, const std::function<void()> &act) {
        const QString caption = QLineEdit::tr(text);
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->text().startsWith(caption)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, action, act);
                action->setEnabled(enabled);
                return;
            }
        }
    };
    const bool writable = !isReadOnly();
    const bool selected = hasSelectedText();
    rewire("&Undo", isUndoAvailable(), [this] { undo(); });
    rewire("&Redo", isRedoAvailable(), [this] { redo(); });
    rewire("Cu&t", writable && selected, [this] { cut(); });
    rewire("&Copy", selected, [this] { copy(); });
    rewire("&Paste", writable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    rewire("Delete", writable && selected,
           [this] { replaceSelection(QString(), TextChange::Kind::Other); });
    rewire("Select All", !m_text.isEmpty() && selectionLength() < m_text.size(), [this] { selectAll(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool LongTextLineEdit::holdsPart() const
{
    return m_partFrom > 0 || m_shown.size() < m_text.size();
}

int LongTextLineEdit::partEnd() const
{
    return m_partFrom + int(m_shown.size());
}

LongTextLineEdit::Caret LongTextLineEdit::caret() const
{
    const int shownCursor = QLineEdit::cursorPosition();
    const int cursor = m_partFrom + shownCursor;
    if (!QLineEdit::hasSelectedText())
        return {cursor, cursor};
    const int shownAnchor = shownCursor == QLineEdit::selectionStart() ? QLineEdit::selectionEnd()
                                                                       : QLineEdit::selectionStart();
    const int edge = qBound(0, m_anchorBeyond - m_partFrom, int(QLineEdit::text().size()));
    if (m_anchorBeyond >= 0 && shownAnchor == edge)
        return {cursor, m_anchorBeyond};
    return {cursor, m_partFrom + shownAnchor};
}

// Gives QLineEdit the characters from from to to, which hold the cursor,
// and of the selection what lies among them.
void LongTextLineEdit::showPart(int from, int to, Caret caret)
{
    const QSignalBlocker blocker(this);
    m_partFrom = from;
    m_shown = m_text.mid(from, to - from);
    // This also drops QLineEdit's own undo history, which the edit does not use.
    QLineEdit::setText(m_shown);
    showCaret(caret);
}

void LongTextLineEdit::showCaret(Caret caret)
{
    const QSignalBlocker blocker(this);
    const int anchor = qBound(m_partFrom, caret.anchor, partEnd());
    m_anchorBeyond = anchor == caret.anchor ? -1 : caret.anchor;
    if (anchor == caret.cursor)
        QLineEdit::setCursorPosition(caret.cursor - m_partFrom);
    else
        QLineEdit::setSelection(anchor - m_partFrom, caret.cursor - anchor);
}

// Gives QLineEdit the part of the text around the cursor, or the whole text
// when it is short. The view either stays where it is, which needs the text
// around the cursor to be as before, or it jumps to a cursor far to the
// right or left of it, which then stands at the view's edge.
void LongTextLineEdit::place(Caret caret, Placing placing)
{
    int from = 0;
    int to = int(m_text.size());
    if (m_text.size() > longTextLength) {
        from = qMax(0, caret.cursor - partReach);
        to = int(qMin(qint64(m_text.size()), qint64(caret.cursor) + partReach));
        if (from > 0 && m_text.at(from).isLowSurrogate())
            --from;
        if (to < m_text.size() && m_text.at(to).isLowSurrogate())
            ++to;
    }
    const int cursorXBefore = qLineEditsCursorX();
    showPart(from, to, caret);
    switch (placing) {
    case Placing::KeepingTheView:
        m_scrollBeyondQLineEdit += qLineEditsCursorX() - cursorXBefore;
        m_paintsItself = m_paintsItself || m_text.size() > longTextLength;
        break;
    case Placing::JumpingRight:
        m_scrollBeyondQLineEdit = qLineEditsCursorX() - lineRectangle().width();
        m_paintsItself = m_text.size() > longTextLength;
        break;
    case Placing::JumpingLeft:
        m_scrollBeyondQLineEdit = qLineEditsCursorX() + 1;
        m_paintsItself = m_text.size() > longTextLength;
        break;
    }
    update();
}

// After QLineEdit has edited or moved in its part: a new part once the
// cursor nears the edge of the part or the text has grown long, the whole
// text once it has become short again. Nothing changes while an input
// method composes, which a new part would cut short.
void LongTextLineEdit::followCursor()
{
    if (m_composing)
        return;
    const int cursor = caret().cursor;
    bool anew = holdsPart() && m_text.size() <= longTextLength;
    if (m_text.size() > longTextLength) {
        anew = (m_partFrom > 0 && cursor - m_partFrom < partMargin)
                || (partEnd() < m_text.size() && partEnd() - cursor < partMargin)
                || m_shown.size() > 3 * partReach;
        m_paintsItself = true;
    }
    if (anew)
        place(caret(), Placing::KeepingTheView);
}

// Replaces removedLength characters at at by inserted, for the edit's own
// operations; the cursor and the anchor end at after.
void LongTextLineEdit::change(int at, int removedLength, const QString &inserted, Caret after,
                              TextChange::Kind kind, bool recorded, bool edited)
{
    const Caret before = caret();
    const QString removed = m_text.mid(at, removedLength);
    if (removed == inserted) {
        moveCaret(after);
        return;
    }
    const int partEndAfter = partEnd() - removedLength + int(inserted.size());
    m_text.replace(at, removedLength, inserted);
    if (recorded) {
        m_history.record({at, removed, inserted, before.cursor, before.anchor, after.cursor,
                          after.anchor, kind},
                         m_joinable);
        m_joinable = true;
    }
    // A change inside QLineEdit's part leaves the view where QLineEdit would
    // leave it; one that reaches far puts the cursor at the edge of the view.
    if (at >= m_partFrom && at + removedLength <= partEnd() && after.cursor >= m_partFrom
        && after.cursor <= partEndAfter && partEndAfter - m_partFrom <= 4 * partReach) {
        showPart(m_partFrom, partEndAfter, after);
        followCursor();
    } else {
        place(after, after.cursor >= before.cursor ? Placing::JumpingRight : Placing::JumpingLeft);
    }
    if (edited)
        emit textEdited(m_text);
    emit textChanged(m_text);
    announceCaret(before, caret());
    update();
}

void LongTextLineEdit::replaceSelection(const QString &with, TextChange::Kind kind)
{
    const Caret now = caret();
    const int from = qMin(now.cursor, now.anchor);
    const int length = qAbs(now.cursor - now.anchor);
    const QString kept = with.left(qMax(0, maxLength() - int(m_text.size()) + length));
    const int end = from + int(kept.size());
    change(from, length, kept, {end, end}, kind, true, true);
}

void LongTextLineEdit::moveCaret(Caret to)
{
    const Caret before = caret();
    if (to.cursor >= m_partFrom && to.cursor <= partEnd()) {
        showCaret(to);
        followCursor();
    } else {
        place(to, to.cursor >= before.cursor ? Placing::JumpingRight : Placing::JumpingLeft);
    }
    const Caret after = caret();
    if (after.cursor != before.cursor || after.anchor != before.anchor)
        m_joinable = false;
    announceCaret(before, after);
    update();
}

// Lets QLineEdit handle an event on its part, with its signals held back,
// which would speak of the part; the edit then takes over what changed. An
// event can come while another is handled, as a drop of a text dragged
// within the edit does: what it changed is taken over and announced at once.
void LongTextLineEdit::handOver(const std::function<void()> &handle, TextChange::Kind kind)
{
    const Caret before = caret();
    const bool blockedByOthers = signalsBlocked() && m_handingOver == 0;
    ++m_handingOver;
    blockSignals(true);
    handle();
    --m_handingOver;
    blockSignals(blockedByOthers);
    takeOver(before, kind, false);
    blockSignals(blockedByOthers || m_handingOver > 0);
}

// Carries a change QLineEdit made to its part since the edit last looked into
// the whole text and the history; announced tells that QLineEdit's signals
// have already gone out.
void LongTextLineEdit::takeOver(Caret before, TextChange::Kind kind, bool announced)
{
    const QString shown = QLineEdit::text();
    const QString shownBefore = m_shown;
    if (shown == shownBefore) {
        const Caret after = caret();
        if (after.cursor != before.cursor || after.anchor != before.anchor)
            m_joinable = false;
        followCursor();
        if (!announced)
            announceCaret(before, caret());
        return;
    }
    // The change starts nowhere after the cursor or the selection before it,
    // nor after the cursor it leaves; so a character typed into a run of the
    // same character is taken as typed where the cursor was.
    const Caret after = caret();
    const int limit = qMax(0, std::min({before.cursor, before.anchor, after.cursor}) - m_partFrom);
    const qsizetype common = qMin(shown.size(), shownBefore.size());
    qsizetype prefix = 0;
    while (prefix < limit && prefix < common && shown.at(prefix) == shownBefore.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix
           && shown.at(shown.size() - 1 - suffix) == shownBefore.at(shownBefore.size() - 1 - suffix))
        ++suffix;
    const int at = m_partFrom + int(prefix);
    const QString removed = shownBefore.mid(prefix, shownBefore.size() - prefix - suffix);
    const QString inserted = shown.mid(prefix, shown.size() - prefix - suffix);
    m_text.replace(at, removed.size(), inserted);
    m_shown = shown;
    m_history.record({at, removed, inserted, before.cursor, before.anchor, after.cursor, after.anchor,
                      kind},
                     m_joinable);
    m_joinable = true;
    followCursor();
    if (announced)
        return;
    emit textEdited(m_text);
    emit textChanged(m_text);
    announceCaret(before, caret());
}

void LongTextLineEdit::announceCaret(Caret before, Caret after)
{
    const bool selectedBefore = before.cursor != before.anchor;
    const bool selectedAfter = after.cursor != after.anchor;
    if ((selectedBefore || selectedAfter)
        && (qMin(before.cursor, before.anchor) != qMin(after.cursor, after.anchor)
            || qMax(before.cursor, before.anchor) != qMax(after.cursor, after.anchor)))
        emit selectionChanged();
    if (after.cursor != before.cursor)
        emit cursorPositionChanged(before.cursor, after.cursor);
    restartCursorBlink();
}

// QLineEdit's own functions, called through a QLineEdit pointer, change its
// part; the change is carried into the whole text.
void LongTextLineEdit::takeExternalChange()
{
    if (QLineEdit::text() == m_shown)
        return;
    takeOver(caret(), TextChange::Kind::Other, true);
}

// The keys whose effect reaches beyond QLineEdit's part, and the undo,
// redo and paste keys, which act on the edit's own history and text.
bool LongTextLineEdit::handledOnTheWholeText(QKeyEvent *event)
{
    const bool writable = !isReadOnly();
    if (event->matches(QKeySequence::Undo)) {
        if (writable)
            undo();
        return true;
    }
    if (event->matches(QKeySequence::Redo)) {
        if (writable)
            redo();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Shift+Insert with Ctrl pastes the X11 selection.
        const bool fromSelection = QGuiApplication::clipboard()->supportsSelection()
                && event->key() == Qt::Key_Insert
                && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        const QString pasted = QGuiApplication::clipboard()->text(
                fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        if (writable && (!pasted.isEmpty() || hasSelectedText()))
            replaceSelection(pasted, TextChange::Kind::Other);
        return true;
    }
    if (!holdsPart())
        return false;
    const Caret now = caret();
    const int end = int(m_text.size());
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
        return true;
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
        return true;
    } else if (event->matches(QKeySequence::MoveToStartOfLine)
               || event->matches(QKeySequence::MoveToStartOfBlock)) {
        home(false);
    } else if (event->matches(QKeySequence::MoveToEndOfLine)
               || event->matches(QKeySequence::MoveToEndOfBlock)) {
        this->end(false);
    } else if (event->matches(QKeySequence::SelectStartOfLine)
               || event->matches(QKeySequence::SelectStartOfBlock)) {
        home(true);
    } else if (event->matches(QKeySequence::SelectEndOfLine)
               || event->matches(QKeySequence::SelectEndOfBlock)) {
        this->end(true);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        if (writable) {
            moveCaret({end, now.cursor});
            copy();
            replaceSelection(QString(), TextChange::Kind::Other);
        }
        return true;
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        if (writable) {
            selectAll();
            copy();
            replaceSelection(QString(), TextChange::Kind::Other);
        }
        return true;
    } else if (m_anchorBeyond >= 0 && hasSelectedText() && writable && deletesSomething(event)) {
        replaceSelection(QString(), TextChange::Kind::Other);
        return true;
    } else if (m_anchorBeyond >= 0 && hasSelectedText() && writable
               && kindOf(event) == TextChange::Kind::Typing) {
        replaceSelection(event->text(), TextChange::Kind::Typing);
        return true;
    } else {
        return false;
    }
    copyToSelectionClipboard();
    return true;
}

// On X11 a selection is offered to other programs as soon as it is made.
void LongTextLineEdit::copyToSelectionClipboard() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

bool LongTextLineEdit::paintsItself() const
{
    return m_paintsItself && !m_composing;
}

// Paints as QLineEdit does, but lays out and draws only the part of the text
// around the cursor that reaches twice the view's width to either side.
void LongTextLineEdit::paintShownPart()
{
    QPainter painter(this);
    const QPalette colours = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The edit carries no actions, so its text margins are all its margins.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                                   .marginsRemoved(textMargins());
    painter.setClipRect(contents);

    const int lineWidth = contents.width() - 2 * horizontalMargin;
    QTextLayout shown;
    shown.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown.setTextOption(option);
    shown.setCacheEnabled(true);
    const Caret now = caret();
    const int shownFrom = layOutAround(shown, m_text, now.cursor, 2 * lineWidth);

    const QFontMetrics metrics = fontMetrics();
    const int textHeight = qMax(metrics.boundingRect(shown.text()).height(), metrics.height());
    const Qt::Alignment alignedTo = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = contents.y() + (contents.height() - textHeight + 1) / 2;
    if (alignedTo & Qt::AlignBottom)
        top = contents.y() + contents.height() - textHeight - verticalMargin;
    else if (alignedTo & Qt::AlignTop)
        top = contents.y() + verticalMargin;
    const QPoint lineTopLeft(contents.x() + horizontalMargin, top);
    const int left = scrolledView(shown, shownFrom, lineTopLeft.x(), lineWidth);
    const QPoint origin = lineTopLeft
            - QPoint(left, qRound(shown.lineAt(0).ascent()) - metrics.ascent());

    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    const int selectedFrom = qMax(qMin(now.cursor, now.anchor) - shownFrom, 0);
    const int selectedTo = qMin(qMax(now.cursor, now.anchor) - shownFrom, int(shown.text().size()));
    if (selectedFrom < selectedTo) {
        QTextLayout::FormatRange selection;
        selection.start = selectedFrom;
        selection.length = selectedTo - selectedFrom;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    shown.draw(&painter, origin, selections, contents);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
    if (showsCursor())
        shown.drawCursor(&painter, origin, now.cursor - shownFrom, cursorWidth);
    m_cursorRectangleShape = QRect(0, origin.y(), cursorWidth + cursorRectangleWidening,
                                   int(shown.lineAt(0).height()) + 1);
}

// Where QLineEdit's text line lies within the edit.
QRect LongTextLineEdit::lineRectangle() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                                   .marginsRemoved(textMargins());
    return contents.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

// The cursor's x in QLineEdit's own view, from the line's left edge.
int LongTextLineEdit::qLineEditsCursorX() const
{
    return cursorRect().x() + cursorRectangleLead - lineRectangle().x();
}

// Scrolls the view by QLineEdit's rules, starting from where QLineEdit's own
// view is plus this edit's scroll beyond it, so that the cursor stays in
// sight; returns the x of the shown part's layout at the view's left edge.
// A side of the text that the shown part does not reach lies at least twice
// the view's width away from the cursor, which decides each rule.
int LongTextLineEdit::scrolledView(const QTextLayout &shown, int shownFrom, int lineLeft,
                                   int lineWidth)
{
    const QTextLine line = shown.lineAt(0);
    const bool startShown = shownFrom == 0;
    const bool endShown = shownFrom + shown.text().size() == m_text.size();
    const int cursorX = qRound(line.cursorToX(cursorPosition() - shownFrom));
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const int qLineEditsCursor = cursorRect().x() + cursorRectangleLead - lineLeft;
    const int left = cursorX - (qLineEditsCursor - m_scrollBeyondQLineEdit);

    int scrolled = left;
    if (startShown && endShown && widthUsed <= lineWidth) {
        const Qt::Alignment alignedTo = QStyle::visualAlignment(layoutDirection(), alignment());
        if (alignedTo & Qt::AlignRight)
            scrolled = widthUsed - lineWidth + 1;
        else if (alignedTo & Qt::AlignHCenter)
            scrolled = (widthUsed - lineWidth) / 2;
        else
            scrolled = 0;
    } else if (cursorX - left >= lineWidth) {
        scrolled = cursorX - lineWidth + 1;
    } else if (cursorX - left < 0 && (!endShown || left < widthUsed)) {
        scrolled = cursorX;
    } else if (endShown && widthUsed - left < lineWidth) {
        scrolled = widthUsed - lineWidth + 1;
    } else if (startShown) {
        scrolled = qMax(0, left);
    }
    m_scrollBeyondQLineEdit += scrolled - left;
    return scrolled;
}

void LongTextLineEdit::restartCursorBlink()
{
    m_cursorBlinkedOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !isReadOnly() && flashTime >= 2 && paintsItself())
        m_cursorBlink.start(flashTime / 2);
    else
        m_cursorBlink.stop();
}

bool LongTextLineEdit::showsCursor() const
{
    if (!hasFocus() || isReadOnly() || !m_cursorBlinkedOn)
        return false;
    if (!hasSelectedText())
        return true;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
}

// QLineEdit maps a mouse position to the text through its own view, so the
// position is moved by how much further this edit's view is scrolled.
void LongTextLineEdit::forwardMouse(QMouseEvent *event,
                                    const std::function<void(QMouseEvent *)> &handle)
{
    if (m_scrollBeyondQLineEdit == 0 || !paintsItself()) {
        handle(event);
        return;
    }
    const QPointF shift(m_scrollBeyondQLineEdit, 0);
    QMouseEvent shifted(event->type(), event->position() + shift, event->scenePosition() + shift,
                        event->globalPosition(), event->button(), event->buttons(),
                        event->modifiers(), event->pointingDevice());
    shifted.setTimestamp(event->timestamp());
    handle(&shifted);
    event->setAccepted(shifted.isAccepted());
}

QPointF LongTextLineEdit::inQLineEditsView(QPointF position) const
{
    return paintsItself() ? position + QPointF(m_scrollBeyondQLineEdit, 0) : position;
}

} // namespace toolkit
