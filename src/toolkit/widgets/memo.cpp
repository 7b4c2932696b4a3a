#include "memo.h"

#include "memoview.h"

#include <QAccessible>
#include <QTextCursor>
#include <QVBoxLayout>

namespace toolkit {

Memo::Memo(QWidget *parent)
    : QWidget(parent)
    , m_view(new MemoView(m_text, this))
{
    // The text area holds the focus, so that it is the control the form and
    // assistive tools see focused; the view learns of it from the text area.
    setFocusPolicy(Qt::StrongFocus);
    m_view->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QPlainTextEdit::cursorPositionChanged, this, &Memo::announceCursor);
    connect(m_view, &QPlainTextEdit::selectionChanged, this, &Memo::announceSelection);
}

void Memo::appendLine(const QString &line)
{
    appendLines({line});
}

// All lines go into the document in one insertion, which lays it out once.
void Memo::appendLines(const QStringList &lines)
{
    const QString shown = m_text.append(lines);
    QTextCursor end(m_view->document());
    end.movePosition(QTextCursor::End);
    const int position = end.position();
    end.insertText(shown);
    if (QAccessible::isActive() && isVisible()) {
        QAccessibleTextInsertEvent inserted(this, position, shown);
        QAccessible::updateAccessibility(&inserted);
    }
}

void Memo::clear()
{
    const int removed = m_view->document()->characterCount() - 1;
    m_text.clear();
    m_view->clear();
    if (QAccessible::isActive() && isVisible() && removed > 0) {
        QAccessibleTextRemoveEvent removal(this, 0, QString(removed, QLatin1Char(' ')));
        QAccessible::updateAccessibility(&removal);
    }
}

void Memo::selectAll()
{
    m_view->selectAll();
}

void Memo::setLineSpacing(int pixels)
{
    m_view->setLineSpacing(pixels);
}

QStringList Memo::lines() const
{
    return m_text.lines();
}

QString Memo::text() const
{
    return m_text.text();
}

bool Memo::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        forwardToView(event);
        return true;
    default:
        return QWidget::event(event);
    }
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    forwardToView(event);
}

void Memo::keyReleaseEvent(QKeyEvent *event)
{
    forwardToView(event);
}

void Memo::focusInEvent(QFocusEvent *event)
{
    forwardToView(event);
}

void Memo::focusOutEvent(QFocusEvent *event)
{
    forwardToView(event);
}

// The view fills the text area, so their coordinates are the same.
QVariant Memo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_view->inputMethodQuery(query);
}

// The view handles the event through its own event(), not through the
// application, which would hand an event the view leaves to its parent, the
// text area, back to it.
void Memo::forwardToView(QEvent *event)
{
    static_cast<QObject *>(m_view)->event(event);
}

void Memo::announceCursor()
{
    updateMicroFocus();
    if (!isVisible())
        return;
    QAccessibleTextCursorEvent moved(this, m_view->textCursor().position());
    QAccessible::updateAccessibility(&moved);
}

void Memo::announceSelection()
{
    if (!isVisible())
        return;
    const QTextCursor cursor = m_view->textCursor();
    QAccessibleTextSelectionEvent selected(this, cursor.anchor(), cursor.position());
    QAccessible::updateAccessibility(&selected);
}

} // namespace toolkit
