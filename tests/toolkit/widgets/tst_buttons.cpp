/*
 * Checks that a push button clicks from the keyboard without being a default button, and that a
 * two-state bitmap becomes an icon with a see-through background. The tests share no state, and
 * main hands the class to the shell runner.
 */
#include "glyphbutton.h"
#include "pushbutton.h"
#include "shelltestapplication.h"

#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

// The push button and the glyph of the button with a picture.
class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonTakesEnterAndSpace();
    void glyphBackgroundIsTransparent();
};

void TestButtons::pushButtonTakesEnterAndSpace()
{
    toolkit::PushButton button;
    // With both flags off, the clicks counted below cannot come from default-button handling.
    QVERIFY(!button.autoDefault());
    QVERIFY(!button.isDefault());
    QSignalSpy clicks(&button, &QPushButton::clicked);
    button.show();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Escape);
    // Four keys went in; Escape must add no click.
    QCOMPARE(clicks.size(), 3);
}

void TestButtons::glyphBackgroundIsTransparent()
{
    // Two 18x18 pictures side by side: x = 9 lands in the enabled one, x = 27 = 18 + 9 at the same
    // spot in the disabled one.
    QImage bitmap(36, 18, QImage::Format_RGB32);
    bitmap.fill(QColor(0x80, 0x80, 0x00));
    bitmap.setPixel(9, 9, qRgb(0x00, 0x80, 0x00));
    bitmap.setPixel(27, 9, qRgb(0x80, 0x80, 0x80));

    const QIcon icon = toolkit::iconFromGlyph(bitmap);
    const QImage enabled = icon.pixmap(QSize(18, 18), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
    QCOMPARE(enabled.size(), QSize(18, 18));
    QCOMPARE(qAlpha(enabled.pixel(0, 17)), 0);
    QCOMPARE(qAlpha(enabled.pixel(17, 0)), 0);
    QCOMPARE(enabled.pixel(9, 9), qRgb(0x00, 0x80, 0x00));
    QCOMPARE(qAlpha(disabled.pixel(0, 17)), 0);
    QCOMPARE(disabled.pixel(9, 9), qRgb(0x80, 0x80, 0x80));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestButtons>(argc, argv);
}

#include "tst_buttons.moc"
