#ifndef KELM_WIDGETS_DIRECTIONCOUNT_H
#define KELM_WIDGETS_DIRECTIONCOUNT_H

#include <QStringView>

namespace toolkit {

// How many characters of a text are written left to right, right to left,
// or are numbers, kept up to date change by change, so that an edit can
// tell at once whether its text runs in one direction only: only then does
// a stretch of it, laid out alone, show its characters where the whole text
// laid out would show them.
class DirectionCount
{
public:
    void reset(QStringView text);
    void add(QStringView text);
    void remove(QStringView text);

    // Whether every character of the text keeps the order it has in a line
    // of the given direction.
    bool runsOneWay(bool rightToLeft) const;

private:
    void count(QStringView text, int sign);

    qsizetype m_leftToRight = 0;
    qsizetype m_rightToLeft = 0;
    qsizetype m_numbers = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DIRECTIONCOUNT_H
