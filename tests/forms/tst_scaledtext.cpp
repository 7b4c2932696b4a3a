#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"
#include "windowfont.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include "labelededit.h"
#include <QPainter>
#include <QTest>

using kelmtest::Forms;

// The forms on a scaled screen: CTest runs this test at device pixel ratios
// other than 1 (QT_SCALE_FACTOR). Their text must grow with the controls,
// so it is drawn from a scalable face at the window's scale, and every caption
// still fits where the layout puts it.
class TestScaledText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFontIsScalable();
    void textIsDrawnAtTheScale_data();
    void textIsDrawnAtTheScale();
    void captionsFit();
    void labelsOverlapNoOtherControl();
};

namespace {

// Rows of a picture that hold dark pixels: the height of the text's ink.
int inkHeight(const QImage &image)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The ink of a text drawn in a font on a picture of the given pixel ratio, in
// the picture's own pixels.
int inkHeight(const QString &text, const QFont &font, qreal devicePixelRatio)
{
    const QSize logicalSize(QFontMetrics(font).horizontalAdvance(text) + 20, 60);
    QImage image(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 40, text);
    painter.end();
    return inkHeight(image);
}

// The labels of both forms: the captions of the edits and the plain ones.
QList<QLabel *> labels()
{
    return Form1->findChildren<QLabel *>() + Form2->findChildren<QLabel *>();
}

} // namespace

void TestScaledText::initTestCase()
{
    QVERIFY2(qApp->devicePixelRatio() > 1.0, "run this test with QT_SCALE_FACTOR above 1");
}

void TestScaledText::windowFontIsScalable()
{
    Forms forms;
    for (QWidget *form : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2)}) {
        const QString family = QFontInfo(form->font()).family();
        QVERIFY2(QFontDatabase::isSmoothlyScalable(family), qPrintable(family));
    }
}

void TestScaledText::textIsDrawnAtTheScale_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("caption with descenders") << "Spieler (Clan 1)";
    QTest::newRow("capitals") << "MATCHES";
    QTest::newRow("small letters") << "vs";
}

// Drawn on the scaled screen, a text's ink is about scale times as high as
// in the designed face on a screen of 1 x.
void TestScaledText::textIsDrawnAtTheScale()
{
    QFETCH(QString, text);

    Forms forms;
    const qreal scale = Form1->devicePixelRatioF();
    const int designed = inkHeight(text, toolkit::designedWindowFont(96, 1.0), 1.0);
    const int drawn = inkHeight(text, Form1->font(), scale);
    const QString heights = QStringLiteral("%1 at 1 x, %2 at %3 x").arg(designed).arg(drawn).arg(scale);
    QVERIFY2(drawn >= 0.85 * scale * designed, qPrintable(heights));
    QVERIFY2(drawn <= 1.15 * scale * designed, qPrintable(heights));
}

// Every caption, button text and entry is no wider than its control, and
// every line of text no higher.
void TestScaledText::captionsFit()
{
    Forms forms;
    for (QLabel *label : labels()) {
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(label->text()));
    }
    const auto buttons = Form1->findChildren<QAbstractButton *>() + Form2->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        const int needed = metrics.horizontalAdvance(button->text()) + button->iconSize().width();
        QVERIFY2(needed < button->width(), qPrintable(button->text()));
    }
    for (QGroupBox *group : Form1->findChildren<QGroupBox *>())
        QVERIFY2(QFontMetrics(group->font()).horizontalAdvance(group->title()) < group->width(),
                 qPrintable(group->title()));
    for (QComboBox *list : Form1->findChildren<QComboBox *>()) {
        for (int entry = 0; entry < list->count(); ++entry) {
            const QString text = list->itemText(entry);
            QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(text) < list->width() / 2,
                     qPrintable(text));
        }
    }
    for (toolkit::LabeledEdit *edit : Form1->findChildren<toolkit::LabeledEdit *>())
        QVERIFY2(QFontMetrics(edit->font()).height() < edit->height(), qPrintable(edit->objectName()));
}

// A label sized to its text in the scaled face reaches into no control
// beside it.
void TestScaledText::labelsOverlapNoOtherControl()
{
    Forms forms;
    for (QLabel *label : labels()) {
        const auto siblings = label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *sibling : siblings) {
            if (sibling == label || sibling->isWindow() || sibling->isHidden())
                continue;
            QVERIFY2(!label->geometry().intersects(sibling->geometry()),
                     qPrintable(label->text() + QStringLiteral(" / ") + sibling->objectName()));
        }
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestScaledText>(argc, argv);
}

#include "tst_scaledtext.moc"
