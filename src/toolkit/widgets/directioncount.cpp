#include "directioncount.h"

#include <QChar>

namespace toolkit {

void DirectionCount::reset(QStringView text)
{
    m_leftToRight = m_rightToLeft = m_numbers = 0;
    count(text, 1);
}

void DirectionCount::add(QStringView text)
{
    count(text, 1);
}

void DirectionCount::remove(QStringView text)
{
    count(text, -1);
}

bool DirectionCount::runsOneWay(bool rightToLeft) const
{
    if (rightToLeft)
        return m_leftToRight == 0 && m_numbers == 0;
    return m_rightToLeft == 0;
}

// Counted by UTF-16 units: a surrogate counts as written left to right,
// which at worst takes a right-to-left text for a mixed one.
void DirectionCount::count(QStringView text, int sign)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
            m_leftToRight += sign;
            break;
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirAN:
            m_rightToLeft += sign;
            break;
        case QChar::DirEN:
            m_numbers += sign;
            break;
        default:
            break;
        }
    }
}

} // namespace toolkit
