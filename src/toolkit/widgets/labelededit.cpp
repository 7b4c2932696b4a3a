#include "labelededit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>

namespace toolkit {

namespace {

constexpr int labelSpacing = 3;

// The single-byte character a typed text stands for; characters outside
// Latin-1 have none and count as "?".
char typedCharacter(QChar character)
{
    return character.unicode() < 256 ? char(character.unicode()) : '?';
}

} // namespace

LabeledEdit::LabeledEdit(QWidget *parent)
    : LongTextLineEdit(parent)
    , m_label(new QLabel(parent))
{
    m_label->setBuddy(this);
}

LabeledEdit::~LabeledEdit()
{
    delete m_label;
}

QString LabeledEdit::labelText() const
{
    return m_label->text();
}

void LabeledEdit::setLabelText(const QString &text)
{
    m_label->setText(text);
    placeLabel();
}

QLabel *LabeledEdit::label() const
{
    return m_label;
}

void LabeledEdit::keyPressEvent(QKeyEvent *event)
{
    const QString kept = offerCharacters(event->text());
    if (kept == event->text()) {
        LongTextLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (kept.isEmpty())
        return;
    QKeyEvent keptOnly(event->type(), Qt::Key_unknown, event->modifiers(), kept, event->isAutoRepeat(),
                       ushort(event->count()));
    LongTextLineEdit::keyPressEvent(&keptOnly);
}

// Characters composed by an input method (dead keys, for one) arrive as a
// commit string rather than as key presses; they are typed characters all
// the same.
void LabeledEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString kept = offerCharacters(event->commitString());
    if (kept == event->commitString()) {
        LongTextLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent keptOnly(event->preeditString(), event->attributes());
    keptOnly.setCommitString(kept, event->replacementStart(), event->replacementLength());
    LongTextLineEdit::inputMethodEvent(&keptOnly);
}

// Offers each character on its own and returns those the handlers kept.
QString LabeledEdit::offerCharacters(const QString &text)
{
    QString kept;
    for (const QChar character : text) {
        char key = typedCharacter(character);
        emit characterTyped(key);
        if (key != 0)
            kept += character;
    }
    return kept;
}

void LabeledEdit::moveEvent(QMoveEvent *event)
{
    LongTextLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::changeEvent(QEvent *event)
{
    LongTextLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeLabel();
}

void LabeledEdit::placeLabel()
{
    m_label->setFont(font());
    m_label->adjustSize();
    m_label->move(x(), y() - m_label->height() - labelSpacing);
}

} // namespace toolkit
