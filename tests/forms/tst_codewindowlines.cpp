#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"
#include "userinput.h"

#include <QImage>
#include <QTest>

#include <map>
#include <vector>

using kelmtest::RunningProgram;

// The code window's rows on a screen of any scale, as drawn: CTest runs this
// test at device pixel ratios of 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR).
class TestCodeWindowLines : public QObject
{
    Q_OBJECT

private slots:
    void rowsStandAsFarApartAsAtOneTimes();
};

namespace {

constexpr int designedLineSpacing = 13;
// What the text area shows of the table code at 1 x, in rows of 13 pixels.
constexpr int rowsShown = 20;

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The column where most rows of the picture have their leftmost ink: the
// stem of the "[" every line of the table code begins with.
int stemColumn(const QImage &picture)
{
    std::map<int, int> rowsStartingAt;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isInk(picture.pixel(x, y))) {
                ++rowsStartingAt[x];
                break;
            }
        }
    }
    int column = -1;
    int rows = 0;
    for (const auto &[x, count] : rowsStartingAt) {
        if (count > rows) {
            column = x;
            rows = count;
        }
    }
    return column;
}

// The top pixel row of each "[" stem the picture shows whole, in the
// picture's own pixels.
std::vector<int> stemTops(const QImage &picture)
{
    const int column = stemColumn(picture);
    std::vector<int> tops;
    bool inStem = false;
    for (int y = 0; y < picture.height(); ++y) {
        const bool ink = column >= 0 && isInk(picture.pixel(column, y));
        if (ink && !inStem)
            tops.push_back(y);
        inStem = ink;
    }
    if (inStem)
        tops.pop_back();
    return tops;
}

QString listed(const std::vector<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(' '));
}

} // namespace

// The rows of the table code stand 13 logical pixels apart, as the designed
// face's lines do, also where a face standing in for it sets its lines
// tighter: so a descender does not reach the next row, and the text area
// shows as many rows as at 1 x.
void TestCodeWindowLines::rowsStandAsFarApartAsAtOneTimes()
{
    RunningProgram program;
    kelmtest::typeHeader(QStringLiteral("liga"), QStringLiteral("wolf"), QStringLiteral("falke"));
    QImage drawn;
    program.modal.onCodeWindow = [&](QWidget *) {
        // Without the focus the text area draws no cursor beside the first row.
        Form2->Button1->setFocus();
        drawn = Form2->Memo1->grab().toImage();
    };
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(program.modal.codeWindowShowings, 1);

    const qreal scale = Form2->devicePixelRatioF();
    QCOMPARE(drawn.devicePixelRatio(), scale);
    const std::vector<int> tops = stemTops(drawn);
    const QString found = QStringLiteral("rows at %1 x start at %2").arg(scale).arg(listed(tops));
    QVERIFY2(int(tops.size()) == rowsShown, qPrintable(found));
    for (int row = 1; row < rowsShown; ++row) {
        const int expected = qRound(row * designedLineSpacing * scale);
        QVERIFY2(qAbs(tops[row] - tops[0] - expected) <= 1, qPrintable(found));
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestCodeWindowLines>(argc, argv);
}

#include "tst_codewindowlines.moc"
