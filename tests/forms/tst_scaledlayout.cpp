#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

#include <cmath>

using kelmtest::Forms;

// The forms' layout on a system whose window font is not 13 pixels high: a
// substitute font of another height stands in for the designed one, and every
// place and size is scaled by the text height / 13. The forms are built as at
// start-up and then laid out again for the substitute, which starts from the
// designed places and sizes since the designed font scales nothing.
class TestScaledLayout : public QObject
{
    Q_OBJECT

private slots:
    void textIsNot13PixelsHigh();
    void clientSizes_data();
    void clientSizes();
    void controls_data();
    void controls();
};

namespace {

// A font of fonts-dejavu-extra whose text is 11 pixels high where that of the
// designed font is 13.
QFont substituteFont()
{
    QFont font(QStringLiteral("DejaVu Math TeX Gyre"));
    font.setPixelSize(11);
    return font;
}

// Both forms, laid out for the substitute font.
struct ScaledForms
{
    ScaledForms()
    {
        Form1->applyLayoutForFont(substituteFont());
        Form2->applyLayoutForFont(substituteFont());
    }
    Forms forms;
};

double scale()
{
    return QFontMetrics(Form1->font()).height() / 13.0;
}

// Within a pixel of the designed value scaled, as rounding allows.
bool scaledFrom(int actual, int designed)
{
    return std::abs(actual - designed * scale()) <= 1.0;
}

QWidget *formOfClass(const QString &className)
{
    return className == QLatin1String("TForm1") ? static_cast<QWidget *>(Form1) : Form2;
}

} // namespace

void TestScaledLayout::textIsNot13PixelsHigh()
{
    ScaledForms forms;
    QCOMPARE(Form1->font().family(), substituteFont().family());
    const int height = QFontMetrics(Form1->font()).height();
    QVERIFY2(height != 13, "the substitute font is 13 pixels high; nothing is scaled");
    QCOMPARE(QFontMetrics(Form2->font()).height(), height);
}

void TestScaledLayout::clientSizes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("designed");

    QTest::newRow("main window") << "TForm1" << QSize(900, 500);
    QTest::newRow("code window") << "TForm2" << QSize(589, 348);
}

// The client area is scaled and stays fixed.
void TestScaledLayout::clientSizes()
{
    QFETCH(QString, form);
    QFETCH(QSize, designed);

    ScaledForms forms;
    QWidget *window = formOfClass(form);
    QVERIFY2(scaledFrom(window->width(), designed.width()), qPrintable(QString::number(window->width())));
    QVERIFY2(scaledFrom(window->height(), designed.height()), qPrintable(QString::number(window->height())));
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
}

void TestScaledLayout::controls_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");

    // Controls on the form itself, in a group box, and composite ones.
    // clang-format off
    QTest::newRow("GroupBox2") << "TForm1" << "GroupBox2" << QRect(2, 136, 393, 313);
    QTest::newRow("liga") << "TForm1" << "liga" << QRect(8, 40, 137, 21);
    QTest::newRow("updown") << "TForm1" << "updown" << QRect(128, 40, 16, 21);
    QTest::newRow("scoree") << "TForm1" << "scoree" << QRect(304, 280, 73, 21);
    QTest::newRow("browser") << "TForm1" << "browser" << QRect(10, 24, 479, 409);
    QTest::newRow("Button1 of the main window") << "TForm1" << "Button1" << QRect(400, 456, 497, 41);
    QTest::newRow("Memo1") << "TForm2" << "Memo1" << QRect(2, 8, 585, 265);
    QTest::newRow("SpeedButton1") << "TForm2" << "SpeedButton1" << QRect(2, 280, 175, 17);
    // clang-format on
}

void TestScaledLayout::controls()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, designed);

    ScaledForms forms;
    QWidget *widget = formOfClass(form)->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QRect actual = widget->geometry();
    const QString where = QStringLiteral("%1,%2 %3x%4")
                              .arg(actual.x())
                              .arg(actual.y())
                              .arg(actual.width())
                              .arg(actual.height());
    QVERIFY2(scaledFrom(actual.x(), designed.x()), qPrintable(where));
    QVERIFY2(scaledFrom(actual.y(), designed.y()), qPrintable(where));
    QVERIFY2(scaledFrom(actual.width(), designed.width()), qPrintable(where));
    QVERIFY2(scaledFrom(actual.height(), designed.height()), qPrintable(where));
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestScaledLayout>(argc, argv);
}

#include "tst_scaledlayout.moc"
