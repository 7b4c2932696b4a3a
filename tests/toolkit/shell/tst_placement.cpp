/*
 * Checks the arithmetic that gives a window's top left corner, on plain sizes and rectangles
 * without opening a window. The expected points are written out as numbers, so a change in the
 * rounding shows up here.
 */
#include "placement.h"
#include "shelltestapplication.h"

#include <QTest>

// Where windows go on the screen.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void centredOnScreen_data();
    void centredOnScreen();
};

void TestPlacement::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("mainWindow");
    QTest::addColumn<QPoint>("codeWindow");

    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(170, 153) << QPoint(204, 192);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(213, 204) << QPoint(256, 256);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(320, 216) << QPoint(384, 270);
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(133, 120) << QPoint(160, 150);
}

void TestPlacement::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, mainWindow);
    QFETCH(QPoint, codeWindow);
    // The first divisor belongs to the height and the second to the width, with fractions dropped:
    // 1024 x 768 with 5 and 6 gives x = 1024 / 6 = 170 and y = 768 / 5 = 153.
    QCOMPARE(toolkit::placementOnScreen(screen, 5, 6), mainWindow);
    QCOMPARE(toolkit::placementOnScreen(screen, 4, 5), codeWindow);
}

void TestPlacement::centredOnScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("corner");

    // Half pixels are dropped: (1280 - 179) / 2 is 550.5 and gives 550.
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QSize(179, 93) << QPoint(550, 465);
    QTest::newRow("800 x 800") << QRect(0, 0, 800, 800) << QSize(179, 93) << QPoint(310, 353);
    // The screen's own origin is added to half the free space: 1280 + (1920 - 300) / 2 = 2090.
    QTest::newRow("screen right of another")
        << QRect(1280, 0, 1920, 1080) << QSize(300, 120) << QPoint(2090, 480);
    QTest::newRow("as large as the screen") << QRect(0, 0, 1024, 768) << QSize(1024, 768) << QPoint(0, 0);
}

void TestPlacement::centredOnScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, corner);
    QCOMPARE(toolkit::centredOnScreen(screen, window), corner);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestPlacement>(argc, argv);
}

#include "tst_placement.moc"
