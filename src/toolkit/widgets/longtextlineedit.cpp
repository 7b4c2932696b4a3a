/*
 * Shows and edits one line of text in the manner of QLineEdit, split between two helpers:
 * m_control keeps the text, cursor, selection, composition and undo, and m_shown turns positions
 * into pixels and draws them. Key, mouse, drag and input method events become calls on m_control,
 * whose signals come back through the connections made in the constructor to update m_shown,
 * schedule repaints and pass on the widget's own signals. Painting settles the vertical offset and
 * the cursor width that the cursor rectangles read afterwards, so those describe the line as last
 * painted.
 */
#include "longtextlineedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>

namespace toolkit {

namespace {

// QLineEdit's margins between its contents rectangle and its line.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

// QMenu sets what follows a tab in an entry's text in its shortcut column. The action itself gets
// no shortcut, so the entry only tells of the key, and the key press still goes through
// keyPressEvent().
QString shortcutText(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

// The context menu speaks QLineEdit's words, in the language Qt's own
// translations give them.
QString menuText(const char *text)
{
    // A text that the installed translations lack comes back unchanged, in English.
    return QCoreApplication::translate("QLineEdit", text);
}

void setActionIcon(QAction *action, const QString &name)
{
    // A theme without this name gives a null icon, and the entry then stays as it is.
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

} // namespace

// m_shown is constructed from m_control, so m_control has to be declared before it in the class:
// members are initialised in the order of their declaration, not in the order of this list.
LongTextLineEdit::LongTextLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_control(this)
    , m_shown(m_control)
{
    m_shown.setFont(font());
    connect(&m_control, &LineEditControl::textChanged, this, &LongTextLineEdit::textChanged);
    // m_edited remembers that there is a change editingFinished() has not yet reported;
    // focusOutEvent() reads it.
    connect(&m_control, &LineEditControl::textEdited, this, [this](const QString &text) {
        m_edited = true;
        emit textEdited(text);
    });
    connect(&m_control, &LineEditControl::cursorPositionChanged, this,
            [this](int oldPosition, int newPosition) {
        update();
        emit cursorPositionChanged(oldPosition, newPosition);
    });
    connect(&m_control, &LineEditControl::selectionChanged, this,
            &LongTextLineEdit::selectionChangedByControl);
    // The mark is cleared before the signals go out: a slot that moves the focus away runs
    // focusOutEvent(), which would otherwise emit editingFinished() a second time for the same
    // edit.
    connect(&m_control, &LineEditControl::editingFinished, this, [this] {
        m_edited = false;
        emit returnPressed();
        emit editingFinished();
    });
    // Slots run in the order they were connected, so the widget's own cursorPositionChanged() has
    // gone out before the input method is told to ask again.
    connect(&m_control, &LineEditControl::cursorPositionChanged, this, [this] { updateMicroFocus(); });
    connect(&m_control, &LineEditControl::textChanged, this, [this] { updateMicroFocus(); });
    connect(&m_control, &LineEditControl::updateMicroFocus, this, [this] { updateMicroFocus(); });
    connect(&m_control, &LineEditControl::selectionChanged, this, [this] {
        update();
        updateMicroFocus();
    });
    // An edit names the stretch it changed, and replace() gets just that stretch; a
    // displayChanged() carries no positions, so its slot below invalidates m_shown as a whole.
    connect(&m_control, &LineEditControl::textReplaced, this,
            [this](int position, int removed, int inserted) {
        m_shown.replace(position, removed, inserted);
    });
    connect(&m_control, &LineEditControl::displayChanged, this, [this] {
        m_shown.invalidate();
        update();
    });

    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, and nothing could be
    // composed in it.
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Lets Qt merge quickly repeated keys into one event, so a key event may carry several
    // characters.
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect);
}

QString LongTextLineEdit::text() const
{
    return m_control.text();
}

void LongTextLineEdit::setText(const QString &text)
{
    // A text set by the program counts as edited too, so the next loss of focus reports
    // editingFinished() for it.
    m_edited = true;
    m_control.setText(text);
}

int LongTextLineEdit::cursorPosition() const
{
    return m_control.cursor();
}

void LongTextLineEdit::setCursorPosition(int position)
{
    m_control.setCursorPosition(position);
}

int LongTextLineEdit::cursorPositionAt(const QPoint &position)
{
    return xToPos(position.x());
}

bool LongTextLineEdit::hasSelectedText() const
{
    return m_control.hasSelectedText();
}

QString LongTextLineEdit::selectedText() const
{
    return m_control.selectedText();
}

int LongTextLineEdit::selectionStart() const
{
    return m_control.selectionStart();
}

int LongTextLineEdit::selectionEnd() const
{
    return m_control.selectionEnd();
}

int LongTextLineEdit::selectionLength() const
{
    return selectionEnd() - selectionStart();
}

void LongTextLineEdit::setSelection(int start, int length)
{
    // A start equal to the length is valid and stands behind the last character. Anything outside
    // 0 to the length leaves the present selection as it was.
    if (start < 0 || start > m_control.length()) {
        qWarning("LongTextLineEdit::setSelection: Invalid start position (%d)", start);
        return;
    }
    m_control.setSelection(start, length);
    if (m_control.hasSelectedText() && !blinksWhenSelected())
        setCursorVisible(false);
}

void LongTextLineEdit::deselect()
{
    m_control.deselect();
}

void LongTextLineEdit::selectAll()
{
    m_control.selectAll();
}

void LongTextLineEdit::insert(const QString &text)
{
    m_control.insert(text);
}

void LongTextLineEdit::clear()
{
    // The input method serves whichever widget has the focus, so it is reset only when that is
    // this one; otherwise another widget's composition would be lost. The reset comes first so
    // that the composition is over before the text changes.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    m_control.clear();
}

void LongTextLineEdit::undo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    m_control.undo();
}

void LongTextLineEdit::redo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    m_control.redo();
}

bool LongTextLineEdit::isUndoAvailable() const
{
    return m_control.isUndoAvailable();
}

bool LongTextLineEdit::isRedoAvailable() const
{
    return m_control.isRedoAvailable();
}

void LongTextLineEdit::cut()
{
    // Without a selection neither the clipboard nor the text is touched.
    if (hasSelectedText()) {
        copy();
        m_control.del();
    }
}

void LongTextLineEdit::copy() const
{
    m_control.copy();
}

void LongTextLineEdit::paste()
{
    m_control.paste();
}

// The rectangle starts at the character's place in the line, but its top is 0 and its height the
// font's: the vertical offset of the painted line is not added. An offset at or behind the end of
// the text gives an empty rectangle.
QRect LongTextLineEdit::characterRectangle(int offset)
{
    const QString character = m_control.text().mid(offset, 1);
    if (character.isEmpty())
        return QRect();
    const QFontMetrics metrics(font());
    const QRect contents = contentsRectangle();
    const int x = m_shown.xOf(offset) + contents.x() + horizontalMargin;
    return QRect(x, 0, metrics.horizontalAdvance(character), metrics.height());
}

QSize LongTextLineEdit::sizeHint() const
{
    // The font and the style are final only once the widget is polished, and both go into the
    // size.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // A row is as high as the font, but no lower than 14 pixels or a small icon less 2. With a
    // font 17 high and 16 pixel icons that is 17, and 19 with the two margins; the style then adds
    // its frame.
    const int height = qMax(metrics.height(), qMax(14, iconSize - 2)) + 2 * verticalMargin;
    // Wide enough for 17 letters x.
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LongTextLineEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // The font's leading counts only where it exceeds the margins: a leading of 3 adds 3 pixels, a
    // leading of 0 or 1 adds 2. The width leaves room for one character, the font's widest.
    const int height = metrics.height() + qMax(2 * verticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// The size hints, the painting and the hit-testing all fill their option here, so the style is
// asked about the same frame each time and the text is hit where it is drawn.
void LongTextLineEdit::initStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LongTextLineEdit::contentsRectangle() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

// A rectangle of the line's coordinates in the edit's, as QLineEdit maps it.
QRect LongTextLineEdit::controlRectangle(const QRect &rectangle) const
{
    // An empty rectangle stands for the whole widget.
    const QRect widgetRectangle = !rectangle.isEmpty() ? rectangle : this->rect();
    const QRect contents = contentsRectangle();
    // This is the offset paintEvent() draws the line at. The ascents come in because m_shown's
    // line may rise higher than the widget's font, and the baseline has to stay where that font
    // puts it. m_vscroll is the value of the last painting.
    return widgetRectangle.translated(
        QPoint(contents.x() + horizontalMargin, m_vscroll - m_shown.ascent() + fontMetrics().ascent()));
}

QRect LongTextLineEdit::rectangleFor(int position) const
{
    // During a composition the cursor stands within the composed text, which is shown at the
    // cursor's place in the text; a preeditCursor() of -1 adds nothing.
    if (m_control.preeditCursor() != -1)
        position += m_control.preeditCursor();
    // The rectangle reaches 5 pixels to the left of the cursor and 4 beyond its right edge, so
    // that repainting it covers the cursor with some room around it. A cursor 1 pixel wide at x 40
    // gives 35 to 45, 10 pixels wide.
    return QRect(m_shown.xOf(position) - 5, 0, m_cursorWidth + 9, m_shown.lineHeight() + 1);
}

QRect LongTextLineEdit::cursorRectangle() const
{
    return controlRectangle(rectangleFor(m_control.cursor()));
}

int LongTextLineEdit::xToPos(int x, QTextLine::CursorPosition mode) const
{
    // Takes off what painting adds to the line's left edge. With contents starting at 3 and the
    // margin of 2, a click at x 45 falls at 40 in the line. The height of the click plays no part,
    // as there is only one line.
    return m_shown.positionAt(x - contentsRectangle().x() - horizontalMargin, mode);
}

// Returns true when the mouse is over the composed text, and the caller then leaves the text and
// cursor alone. Only the release is passed to the input method as a click; a press is merely held
// back.
bool LongTextLineEdit::sendMouseEventToInputContext(QMouseEvent *event)
{
    if (!m_control.composeMode())
        return false;
    // The position is counted from the start of the composition. Both its ends belong to it: with
    // the cursor at 5 and 3 composed characters, 5 to 8 become 0 to 3, while 4 and 9 lie outside.
    int position = xToPos(event->position().toPoint().x()) - m_control.cursor();
    if (position < 0 || position > m_control.preeditText().size())
        position = -1;
    if (position < 0)
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, position);
    return true;
}

void LongTextLineEdit::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    update(cursorRectangle());
}

// Whether the style keeps the cursor showing while text is selected; where it does not, a
// selection hides the cursor.
bool LongTextLineEdit::blinksWhenSelected() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

// Starting again while already blinking changes nothing here; a key that should restart the rhythm
// calls updateCursorBlinking() directly.
void LongTextLineEdit::setBlinkingCursorEnabled(bool enable)
{
    if (m_blinkEnabled == enable)
        return;
    m_blinkEnabled = enable;
    updateCursorBlinking();
}

void LongTextLineEdit::updateCursorBlinking()
{
    m_blinkTimer.stop();
    if (m_blinkEnabled) {
        // The flash time covers one showing and one hiding, so the timer runs at half of it: 1000
        // ms switches the cursor every 500. Below 2 the half would be 0, so no timer starts and
        // the cursor stays on steadily.
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime >= 2)
            m_blinkTimer.start(flashTime / 2, this);
    }
    // Each restart begins with the cursor shown, also when blinking has just been switched off.
    m_blinkStatus = true;
    update(cursorRectangle());
}

void LongTextLineEdit::selectionChangedByControl()
{
    // While a text is being composed the cursor's visibility is left as it is. Otherwise a
    // selection shows it only if the style wants that, and without one it follows the focus.
    if (m_control.preeditText().isEmpty())
        setCursorVisible(m_control.hasSelectedText() ? blinksWhenSelected() : hasFocus());
    emit selectionChanged();
    QAccessibleTextSelectionEvent event(this, m_control.selectionStart(), m_control.selectionEnd());
    event.setCursorPosition(m_control.cursor());
    QAccessible::updateAccessibility(&event);
}

// Runs once the events of the activation are done, when it is settled whether the focus came to
// this edit. If it went elsewhere, a selection kept while the window was inactive is dropped.
void LongTextLineEdit::handleWindowActivate()
{
    if (!hasFocus() && m_control.hasSelectedText())
        m_control.deselect();
}

void LongTextLineEdit::timerEvent(QTimerEvent *event)
{
    // m_cursorVisible says whether there is a cursor at all, m_blinkStatus which half of the
    // blinking it is in; painting needs both to be true.
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_blinkStatus = !m_blinkStatus;
        update(cursorRectangle());
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        // The timer would go on repeating, so it is stopped at its first timeout. Its being active
        // is what makes a press the third click.
        m_tripleClickTimer.stop();
    }
    QWidget::timerEvent(event);
}

bool LongTextLineEdit::event(QEvent *event)
{
    // The menu is held back during a composition, and the event counts as handled so that no
    // parent opens one instead.
    if (event->type() == QEvent::ContextMenu) {
        if (m_control.composeMode())
            return true;
    } else if (event->type() == QEvent::WindowActivate) {
        // The focus may still move while the window is being activated, so the check waits for the
        // event loop.
        QTimer::singleShot(0, this, &LongTextLineEdit::handleWindowActivate);
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Lets the control claim a key before it can trigger a shortcut elsewhere in the window.
        m_control.processShortcutOverrideEvent(static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::Show) {
        // An edit shown again with the focus already its own gets no focusInEvent(), so the cursor
        // is started here under the same conditions.
        if (hasFocus()) {
            setBlinkingCursorEnabled(true);
            if ((!hasSelectedText() && m_control.preeditText().isEmpty()) || blinksWhenSelected())
                setCursorVisible(true);
        }
    }
    return QWidget::event(event);
}

void LongTextLineEdit::keyPressEvent(QKeyEvent *event)
{
    m_control.processKeyEvent(event);
    // Restarting the blinking at each handled key keeps the cursor visible during steady typing.
    if (event->isAccepted())
        updateCursorBlinking();
}

void LongTextLineEdit::keyReleaseEvent(QKeyEvent *)
{
    updateCursorBlinking();
}

void LongTextLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_control.processInputMethodEvent(event);
}

QVariant LongTextLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant LongTextLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // A query without an argument gives a null point, and the cursor's position is used instead. A
    // point at exactly 0, 0 is null as well and is answered the same way.
    const QPointF point = argument.toPointF();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRectangle();
    case Qt::ImAnchorRectangle: {
        // The anchor is the end of the selection where the cursor is not; without a selection both
        // queries give the cursor's rectangle.
        const int anchor = m_control.cursor() == m_control.selectionBegin() ? m_control.selectionFinish()
                                                                            : m_control.selectionBegin();
        return controlRectangle(rectangleFor(hasSelectedText() ? anchor : m_control.cursor()));
    }
    case Qt::ImFont:
        return font();
    // With a single line, the position in the whole text and the position in the surrounding text
    // are the same.
    case Qt::ImAbsolutePosition:
    case Qt::ImCursorPosition:
        if (!point.isNull())
            return xToPos(int(point.x()));
        return m_control.cursor();
    case Qt::ImSurroundingText:
        return m_control.text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        // No limit is set on the length, so the largest int is reported.
        return std::numeric_limits<int>::max();
    case Qt::ImAnchorPosition:
        return m_control.anchor();
    case Qt::ImReadOnly:
        return false;
    case Qt::ImTextBeforeCursor:
        return m_control.text().left(point.isNull() ? m_control.cursor() : xToPos(int(point.x())));
    case Qt::ImTextAfterCursor:
        return m_control.text().mid(point.isNull() ? m_control.cursor() : xToPos(int(point.x())));
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LongTextLineEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette palette = this->palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QFontMetrics metrics = fontMetrics();
    // Taken from the laid out text and the composition rather than from the whole text, and never
    // lower than the font, so an empty line keeps its height.
    const int textHeight = qMax(
        metrics.boundingRect(m_shown.laidOutText() + m_control.preeditText()).height(), metrics.height());
    const Qt::Alignment alignment
        = QStyle::visualAlignment(m_control.layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter);
    // Centres the line, an odd pixel going above it: contents 24 high and a text 17 high give 4
    // above and 3 below. controlRectangle() reads the value afterwards.
    m_vscroll = contents.y() + (contents.height() - textHeight + 1) / 2;
    const QRect lineRect(contents.x() + horizontalMargin, m_vscroll, contents.width() - 2 * horizontalMargin,
                         textHeight);
    // The scrolling has to be settled before the text and cursor are drawn, as both are placed by
    // it.
    m_shown.scroll(lineRect.width(), alignment);
    const QPoint topLeft = lineRect.topLeft() - QPoint(0, m_shown.ascent() - metrics.ascent());

    painter.setPen(palette.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (m_control.hasSelectedText()) {
        QTextLayout::FormatRange selection;
        selection.start = m_control.selectionBegin();
        selection.length = m_control.selectionFinish() - m_control.selectionBegin();
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    m_shown.draw(&painter, topLeft, selections, contents);
    // Kept for rectangleFor(), which needs the width outside of painting.
    m_cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
    // The cursor is drawn last, over the text and the selection.
    if (m_cursorVisible && !m_control.hidesCursor() && m_blinkStatus) {
        int cursor = m_control.cursor();
        if (m_control.preeditCursor() != -1)
            cursor += m_control.preeditCursor();
        m_shown.drawCursor(&painter, topLeft, cursor, m_cursorWidth);
    }
}

void LongTextLineEdit::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason) {
        // Coming in by keyboard selects the whole text, unless a selection is still there, which
        // is kept. selectAll() reaches updateMicroFocus() through selectionChanged(); the other
        // branch has to call it itself.
        if (!m_control.hasSelectedText())
            selectAll();
        else
            updateMicroFocus();
    } else if (event->reason() == Qt::MouseFocusReason) {
        updateMicroFocus();
    }
    setBlinkingCursorEnabled(true);
    if ((!hasSelectedText() && m_control.preeditText().isEmpty()) || blinksWhenSelected())
        setCursorVisible(true);
    update();
}

void LongTextLineEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // The selection survives a change of window and the opening of a popup, so that it is still
    // there for the context menu's entries to work on.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    setCursorVisible(false);
    setBlinkingCursorEnabled(false);
    // A popup whose parent is this edit, such as its context menu, is part of the editing and does
    // not end it. Any other loss of focus reports an edit not yet reported.
    if (reason != Qt::PopupFocusReason
        || !(QApplication::activePopupWidget()
             && QApplication::activePopupWidget()->parentWidget() == this)) {
        if (m_edited) {
            emit editingFinished();
            m_edited = false;
        }
    }
    QWidget::focusOutEvent(event);
}

void LongTextLineEdit::mousePressEvent(QMouseEvent *event)
{
    // Stored before anything can return, since mouseMoveEvent() measures every drag from it.
    m_mousePressPosition = event->position().toPoint();
    if (sendMouseEventToInputContext(event))
        return;
    // A right press leaves the cursor and selection alone, so the context menu acts on what was
    // selected.
    if (event->button() == Qt::RightButton)
        return;
    // A press soon after a double click and close to it is the third click and selects everything.
    // Closeness is the sum of the horizontal and vertical distances, kept below the distance that
    // starts a drag.
    if (m_tripleClickTimer.isActive()
        && (event->position().toPoint() - m_tripleClick).manhattanLength()
               < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    m_control.moveCursor(xToPos(event->position().toPoint().x()), mark);
}

void LongTextLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        const QPoint position = event->position().toPoint();
        // Dragging well below the press selects to the end of the line, well above it to the
        // start, and the other way round for right-to-left layouts. With a threshold of 20 and a
        // press at y 5, this begins at y 26 below and y -16 above. A threshold of 0 switches it
        // off.
        if (threshold > 0 && position.y() > m_mousePressPosition.y() + threshold) {
            if (layoutDirection() == Qt::RightToLeft)
                m_control.home(true);
            else
                m_control.end(true);
        } else if (threshold > 0 && position.y() + threshold < m_mousePressPosition.y()) {
            if (layoutDirection() == Qt::RightToLeft)
                m_control.end(true);
            else
                m_control.home(true);
        } else if (m_control.composeMode()) {
            // During a composition the selection is set anew from the press to the mouse, with a
            // negative length when dragging backwards. The cursor is not moved by itself, as the
            // composition stands at it.
            const int start = xToPos(m_mousePressPosition.x());
            const int current = xToPos(position.x());
            if (start != current)
                m_control.setSelection(start, current - start);
        } else {
            m_control.moveCursor(xToPos(position.x()), true);
        }
    }
    sendMouseEventToInputContext(event);
}

void LongTextLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (sendMouseEventToInputContext(event))
        return;
    // Only platforms with a separate mouse selection, such as X11, take part: releasing the left
    // button offers the selected text there, and the middle button pastes it.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            m_control.copy(QClipboard::Selection);
        } else if (event->button() == Qt::MiddleButton) {
            // The middle press has already moved the cursor, but with Shift held it left a
            // selection, which is dropped before the paste.
            deselect();
            m_control.paste(QClipboard::Selection);
        }
    }
}

void LongTextLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        sendMouseEventToInputContext(event);
        return;
    }
    int position = xToPos(event->position().toPoint().x());
    if (m_control.composeMode()) {
        // These are read before the commit, which ends the composition and may change the text's
        // length; position still counts the composed characters.
        const int preeditPosition = m_control.cursor();
        const int inPreedit = position - m_control.cursor();
        const int preeditLength = int(m_control.preeditText().size());
        const bool onPreedit = inPreedit >= 0 && inPreedit <= preeditLength;
        const int textLength = m_control.length();
        m_control.commitPreedit();
        const int sizeChange = m_control.length() - textLength;
        // A double click on the composition selects a word in what was committed, kept within its
        // new bounds. If the length did not change, -1 means that no word is selected.
        if (onPreedit) {
            if (sizeChange == 0)
                position = -1;
            else
                position = qBound(preeditPosition, position, preeditPosition + sizeChange);
        } else if (position > preeditPosition) {
            // Behind the composition, the composed characters no longer count and the committed
            // ones do. With 3 composed and 2 committed, a click at 10 becomes 9. A click before
            // the composition needs no change.
            position += sizeChange - preeditLength;
        }
    }
    if (position >= 0)
        m_control.selectWordAtPos(position);
    // Started after every left double click, whether or not a word was selected, so that a third
    // click can follow.
    m_tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    m_tripleClick = event->position().toPoint();
}

void LongTextLineEdit::dragMoveEvent(QDragMoveEvent *event)
{
    // Without plain text the event is not accepted and the cursor stays where it was.
    if (event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->acceptProposedAction();
        m_control.moveCursor(xToPos(event->position().toPoint().x()), false);
        // Shows where the drop would land, even without the focus. The flag is set directly
        // because the whole edit is repainted anyway.
        m_cursorVisible = true;
        update();
    }
}

// Entering is handled as the first move, so the drop position shows at once.
void LongTextLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    LongTextLineEdit::dragMoveEvent(event);
}

void LongTextLineEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_cursorVisible) {
        m_cursorVisible = false;
        update();
    }
}

void LongTextLineEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    // A null text means the data holds no text at all; an empty but non-null one goes on as a
    // drop.
    if (dropped.isNull()) {
        event->ignore();
        update();
        return;
    }
    if (event->source() == this && event->dropAction() == Qt::CopyAction)
        deselect();
    const int cursor = xToPos(event->position().toPoint().x());
    const int oldStart = m_control.selectionStart();
    const int oldEnd = m_control.selectionEnd();
    // insert() takes no position, so the cursor has to be at the drop point first.
    m_control.moveCursor(cursor, false);
    m_cursorVisible = false;
    event->acceptProposedAction();
    insert(dropped);
    if (event->source() != this)
        return;
    const int length = int(dropped.size());
    if (event->dropAction() == Qt::MoveAction) {
        if (cursor > oldStart && cursor <= oldEnd)
            setSelection(oldStart, length);
        else if (cursor > oldEnd)
            setSelection(cursor - length, length);
        else
            setSelection(cursor, length);
    } else {
        setSelection(cursor, length);
    }
}

void LongTextLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The edit is the menu's parent, which focusOutEvent() relies on to recognise the menu as its own.
// Which entries are enabled is decided once, from the state at this moment, so a menu is built
// anew for each request.
QMenu *LongTextLineEdit::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));

    QAction *action = menu->addAction(menuText("&Undo") + shortcutText(QKeySequence::Undo));
    action->setEnabled(isUndoAvailable());
    setActionIcon(action, QStringLiteral("edit-undo"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::undo);
    action = menu->addAction(menuText("&Redo") + shortcutText(QKeySequence::Redo));
    action->setEnabled(isRedoAvailable());
    setActionIcon(action, QStringLiteral("edit-redo"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::redo);
    menu->addSeparator();

    action = menu->addAction(menuText("Cu&t") + shortcutText(QKeySequence::Cut));
    action->setEnabled(hasSelectedText());
    setActionIcon(action, QStringLiteral("edit-cut"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::cut);
    action = menu->addAction(menuText("&Copy") + shortcutText(QKeySequence::Copy));
    action->setEnabled(hasSelectedText());
    setActionIcon(action, QStringLiteral("edit-copy"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::copy);
    action = menu->addAction(menuText("&Paste") + shortcutText(QKeySequence::Paste));
    action->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    setActionIcon(action, QStringLiteral("edit-paste"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::paste);
    action = menu->addAction(menuText("Delete"));
    action->setEnabled(!m_control.text().isEmpty() && hasSelectedText());
    setActionIcon(action, QStringLiteral("edit-delete"));
    connect(action, &QAction::triggered, this, [this] { m_control.deleteSelected(); });

    menu->addSeparator();
    action = menu->addAction(menuText("Select All") + shortcutText(QKeySequence::SelectAll));
    action->setEnabled(!m_control.text().isEmpty() && !m_control.allSelected());
    setActionIcon(action, QStringLiteral("edit-select-all"));
    connect(action, &QAction::triggered, this, &LongTextLineEdit::selectAll);
    return menu;
}

void LongTextLineEdit::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        // The active and inactive colours are often equal, and then there is nothing to repaint.
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive))
            update();
        break;
    case QEvent::FontChange:
        // m_shown measures with a font of its own, which has to follow the widget's or positions
        // and pixels would no longer agree.
        m_shown.setFont(font());
        break;
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

} // namespace toolkit
