#ifndef KELM_WIDGETS_UPDOWN_H
#define KELM_WIDGETS_UPDOWN_H

#include <QWidget>

class QToolButton;

namespace toolkit {

enum class UpDownDirection { None, Up, Down };

// A vertical pair of arrows with an invisible position between a minimum and a
// maximum, stepped by the arrows without wrapping around. The arrows never
// take the focus and repeat while held.
//
// changingEx() is raised before every change of the position: by an arrow, or
// by the program setting a different position. allowChange comes in true; the
// position changes only if it is still true when the handlers return, so a
// handler must be connected directly (Qt::DirectConnection) to refuse a change.
class UpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(QString upArrowName READ upArrowName WRITE setUpArrowName)
    Q_PROPERTY(QString downArrowName READ downArrowName WRITE setDownArrowName)

public:
    explicit UpDown(QWidget *parent = nullptr);

    int minimum() const;
    void setMinimum(int minimum);
    int maximum() const;
    void setMaximum(int maximum);
    int increment() const;
    void setIncrement(int increment);

    int position() const;
    void setPosition(int position);

    // The names assistive tools give the arrows, saying what they step.
    QString upArrowName() const;
    void setUpArrowName(const QString &name);
    QString downArrowName() const;
    void setDownArrowName(const QString &name);

    // What a click on the up or the down arrow does.
    void stepUp();
    void stepDown();

    // The direction reported for a request to move from current to requested.
    static UpDownDirection direction(int current, int requested, int minimum, int maximum);

signals:
    void changingEx(bool &allowChange, short newValue, toolkit::UpDownDirection direction);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestPosition(int requested);

    QToolButton *m_upArrow;
    QToolButton *m_downArrow;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_increment = 1;
    int m_position = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_UPDOWN_H
