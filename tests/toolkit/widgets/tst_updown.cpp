/*
 * Tests the up-down control at three levels: the function that works out a change's direction, the
 * signal that lets a handler refuse a change, and real clicks on its two arrow buttons. Each
 * change is announced before it happens, with the new value and direction, and the position moves
 * only if the handler leaves the flag true. The tests set range and starting position before
 * connecting, so that the setup is not recorded.
 */
#include "shelltestapplication.h"
#include "updown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <vector>

using toolkit::UpDown;
using toolkit::UpDownDirection;

Q_DECLARE_METATYPE(UpDownDirection)

// The up-down arrows and the changing event they raise before every change.
class TestUpDown : public QObject
{
    Q_OBJECT

private slots:
    void upDownDirection_data();
    void upDownDirection();
    void upDownAsksBeforeEveryChange();
    void upDownArrowsStayInRangeAndNeverTakeTheFocus();
};

void TestUpDown::upDownDirection_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("requested");
    QTest::addColumn<UpDownDirection>("direction");

    QTest::newRow("one up") << 5 << 6 << UpDownDirection::Up;
    QTest::newRow("one down") << 6 << 5 << UpDownDirection::Down;
    QTest::newRow("jump up") << 5 << 42 << UpDownDirection::Up;
    QTest::newRow("same") << 5 << 5 << UpDownDirection::None;
    // Leaving the range gives None, but the last two rows show that a move towards it keeps its
    // direction even if the requested value is still outside: 120 to 110 is Down with a maximum of
    // 99.
    QTest::newRow("past the maximum") << 99 << 100 << UpDownDirection::None;
    QTest::newRow("below the minimum") << 1 << 0 << UpDownDirection::None;
    QTest::newRow("down from past the maximum") << 120 << 110 << UpDownDirection::Down;
    QTest::newRow("up from below the minimum") << -5 << 0 << UpDownDirection::Up;
}

void TestUpDown::upDownDirection()
{
    QFETCH(int, current);
    QFETCH(int, requested);
    QFETCH(UpDownDirection, direction);
    QCOMPARE(UpDown::direction(current, requested, 1, 99), direction);
}

void TestUpDown::upDownAsksBeforeEveryChange()
{
    UpDown arrows;
    arrows.setMinimum(1);
    arrows.setMaximum(99);
    arrows.setPosition(5);

    struct Request
    {
        // Read inside the handler, this shows that the signal comes before the position changes.
        int positionWhenAsked;
        short newValue;
        UpDownDirection direction;
    };
    std::vector<Request> requests;
    // The handler captures this by reference, so setting it to false later refuses the requests
    // that follow.
    bool allow = true;
    connect(&arrows, &UpDown::changingEx, this,
            [&](bool &allowChange, short newValue, UpDownDirection direction) {
        QVERIFY(allowChange);
        requests.push_back({arrows.position(), newValue, direction});
        allowChange = allow;
    });

    // Setting the position it already has asks nothing.
    arrows.setPosition(5);
    QVERIFY(requests.empty());

    arrows.stepUp();
    arrows.setPosition(42);
    allow = false;
    arrows.stepDown();
    arrows.setPosition(7);
    // A failed QVERIFY in the handler leaves only the handler, so the test itself must stop here.
    if (QTest::currentTestFailed())
        return;

    // Checked first because the lines below index up to 3: one request each for 6, 42, 41 and 7.
    QCOMPARE(requests.size(), size_t(4));
    QCOMPARE(requests[0].positionWhenAsked, 5);
    QCOMPARE(requests[0].newValue, short(6));
    QCOMPARE(requests[0].direction, UpDownDirection::Up);
    QCOMPARE(requests[1].positionWhenAsked, 6);
    QCOMPARE(requests[1].direction, UpDownDirection::Up);
    QCOMPARE(requests[2].newValue, short(41));
    QCOMPARE(requests[2].direction, UpDownDirection::Down);
    QCOMPARE(requests[3].direction, UpDownDirection::Down);
    // Both refused requests, 41 and 7, left the position as it was.
    QCOMPARE(arrows.position(), 42);
}

void TestUpDown::upDownArrowsStayInRangeAndNeverTakeTheFocus()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *arrows = new UpDown(&window);
    arrows->setGeometry(100, 0, 16, 21);
    arrows->setMinimum(1);
    arrows->setMaximum(99);
    arrows->setPosition(99);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    std::vector<UpDownDirection> directions;
    connect(arrows, &UpDown::changingEx, this,
            [&](bool &, short, UpDownDirection direction) { directions.push_back(direction); });

    // The buttons are told apart by their arrow, so the order in which they are found does not
    // matter.
    const auto buttons = arrows->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    QToolButton *up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    QToolButton *down = up == buttons[0] ? buttons[1] : buttons[0];
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(arrows->position(), 99);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(arrows->position(), 98);
    // The click on the up arrow at 99 still raises the signal, with None, although the position
    // cannot move.
    QCOMPARE(directions, (std::vector<UpDownDirection>{UpDownDirection::None, UpDownDirection::Down}));
    QCOMPARE(QApplication::focusWidget(), edit);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestUpDown>(argc, argv);
}

#include "tst_updown.moc"
