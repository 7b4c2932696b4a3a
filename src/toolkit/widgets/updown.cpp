/*
 * Turns arrow clicks and position assignments into requests that a handler can refuse. Both arrows
 * and setPosition() end in requestPosition(), which raises changingEx() with the value asked for
 * and, if that is still allowed, stores the value clamped to the limits. The limits and the
 * increment are read afresh at each request, so changing them raises no signal and leaves the
 * position alone.
 */
#include "updown.h"

#include <QToolButton>

namespace toolkit {

namespace {

QToolButton *createArrow(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // While the arrow is held, each repeat emits clicked() again and so makes a separate request.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent)
    , m_upArrow(createArrow(Qt::UpArrow, QStringLiteral("upArrow"), this))
    , m_downArrow(createArrow(Qt::DownArrow, QStringLiteral("downArrow"), this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_upArrow, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_downArrow, &QToolButton::clicked, this, &UpDown::stepDown);
}

int UpDown::minimum() const
{
    return m_minimum;
}

void UpDown::setMinimum(int minimum)
{
    m_minimum = minimum;
}

int UpDown::maximum() const
{
    return m_maximum;
}

void UpDown::setMaximum(int maximum)
{
    m_maximum = maximum;
}

int UpDown::increment() const
{
    return m_increment;
}

void UpDown::setIncrement(int increment)
{
    m_increment = increment;
}

int UpDown::position() const
{
    return m_position;
}

void UpDown::setPosition(int position)
{
    if (position != m_position)
        requestPosition(position);
}

QString UpDown::upArrowName() const
{
    return m_upArrow->accessibleName();
}

void UpDown::setUpArrowName(const QString &name)
{
    m_upArrow->setAccessibleName(name);
}

QString UpDown::downArrowName() const
{
    return m_downArrow->accessibleName();
}

void UpDown::setDownArrowName(const QString &name)
{
    m_downArrow->setAccessibleName(name);
}

void UpDown::stepUp()
{
    requestPosition(m_position + m_increment);
}

void UpDown::stepDown()
{
    requestPosition(m_position - m_increment);
}

UpDownDirection UpDown::direction(int current, int requested, int minimum, int maximum)
{
    const int difference = requested - current;
    // A request beyond the limit it heads for counts as None, even where clamping still moves the
    // position: from 95 to 105 with a maximum of 100.
    if (difference == 0 || (requested < minimum && difference < 0) || (requested > maximum && difference > 0))
        return UpDownDirection::None;
    return difference > 0 ? UpDownDirection::Up : UpDownDirection::Down;
}

void UpDown::requestPosition(int requested)
{
    bool allowChange = true;
    // Handlers get the value before clamping, also at a limit: at 100 of 100, a step up by 1
    // reports 101 and None.
    emit changingEx(allowChange, short(requested), direction(m_position, requested, m_minimum, m_maximum));
    if (allowChange)
        m_position = qBound(m_minimum, requested, m_maximum);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    const int upperHeight = height() / 2;
    m_upArrow->setGeometry(0, 0, width(), upperHeight);
    m_downArrow->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

} // namespace toolkit
