/*
 * Renders an edit holding a million characters onto a paint device that produces no picture and
 * adds up the characters its engine is given as text. The sum must be above zero and below
 * wholeTextLength, with the cursor at the start, in the middle and at the end. The painter gets
 * the engine from the device, and the test reads the sum back through the device once rendering is
 * done.
 */
#include "longtextlineedit.h"
#include "shownline.h"
#include "shelltestapplication.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTest>

// A long-text edit paints a very long text itself: only the part around the
// cursor that it shows, not the whole text as QLineEdit does at every
// repaint. What reaches the paint device says which of the two painted.
class TestLongTextPainting : public QObject
{
    Q_OBJECT

private slots:
    void onlyThePartShownIsDrawn_data();
    void onlyThePartShownIsDrawn();
};

namespace {

// Counts the characters of the text drawn on it and draws nothing.
class TextCountingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating some of them, so that drawing reaches
    // the overrides below.
    TextCountingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // Returning false would make QPainter fail to begin, and no text would be counted.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &textItem) override
    {
        // One text may arrive in several items, so their lengths are added. The sum is never
        // reset, so each measurement needs a new device.
        drawnCharacters += textItem.text().size();
    }
    Type type() const override { return QPaintEngine::User; }

    qsizetype drawnCharacters = 0;
};

class TextCountingDevice : public QPaintDevice
{
public:
    explicit TextCountingDevice(const QSize &size)
        : m_size(size)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    qsizetype drawnCharacters() const { return m_engine.drawnCharacters; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        // The scaled ratio is the ratio times Qt's fixed scale; with a ratio of 1 it is the scale
        // itself.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const but must hand out an engine that can be changed.
    mutable TextCountingEngine m_engine;
};

} // namespace

void TestLongTextPainting::onlyThePartShownIsDrawn_data()
{
    QTest::addColumn<int>("cursor");

    QTest::newRow("cursor at the start") << 0;
    QTest::newRow("cursor in the middle") << 500000;
    // The position behind the last character, the furthest the cursor can go.
    QTest::newRow("cursor at the end") << 1000000;
}

void TestLongTextPainting::onlyThePartShownIsDrawn()
{
    QFETCH(int, cursor);

    toolkit::LongTextLineEdit edit;
    edit.resize(200, 24);
    edit.setText(QString(1000000, QLatin1Char('x')));
    edit.setCursorPosition(cursor);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    TextCountingDevice device(edit.size());
    // The edit paints into the device before render() returns, so the count can be read at once.
    edit.render(&device);
    // Without this check an edit that drew no text at all would pass the upper bound below.
    QVERIFY(device.drawnCharacters() > 0);
    // Painting the whole text would count 1,000,000 characters.
    QVERIFY2(device.drawnCharacters() < toolkit::ShownLine::wholeTextLength,
             qPrintable(QStringLiteral("%1 characters drawn").arg(device.drawnCharacters())));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestLongTextPainting>(argc, argv);
}

#include "tst_longtextpainting.moc"
