/*
 * Checks picture files in the source tree byte by byte and as decoded images, and checks that the
 * copies compiled into the program match them. The bitmap is loaded once before the other tests,
 * which then share its raw bytes and its decoded image without changing them. The icon tests open
 * their own files on each run. Colour checks go through one helper that gathers the distinct
 * colours of a rectangle, and the results are compared with a fixed 16-colour palette.
 */
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {

const QString resourcesDir = QStringLiteral(KELM_RESOURCES_DIR);

// The 16-colour Windows system palette in its standard order.
const QRgb systemColours[16] = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

// These are picked by position, so reordering the palette above would silently change what each
// name means to the tests below.
const QRgb green = systemColours[2];
const QRgb olive = systemColours[3];
const QRgb navy = systemColours[4];
const QRgb grey = systemColours[8];
const QRgb lime = systemColours[10];
const QRgb white = systemColours[15];

// The 36x18 bitmap holds two 18x18 pictures side by side. QRect edges are inclusive, so this one
// covers columns 0 to 17 and the next one columns 18 to 35.
const QRect enabledGlyph(0, 0, 18, 18);
const QRect disabledGlyph(18, 0, 18, 18);

// Returns an empty array when the file cannot be opened, so a caller sees no difference between a
// missing file and an empty one and has to check the content or size itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QSet<QRgb> coloursIn(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    // bottom() and right() are the last row and column inside the rectangle, hence <= rather than
    // <. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

} // namespace

// Qt Test calls initTestCase() first and skips the other tests if it fails, so they can rely on
// both members being filled. A slot ending in _data supplies the rows for the test of the same
// name, which runs once per row.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void glyphHeader_data();
    void glyphHeader();
    void glyphPalette();
    void glyphImage();
    void glyphOrientation();
    void glyphColours_data();
    void glyphColours();
    void disabledGlyphHasSameShape();

    void icon();
    void themeIcons_data();
    void themeIcons();

    void compiledResources_data();
    void compiledResources();

private:
    // The undecoded bytes, kept because the header and palette tests check details that decoding
    // hides.
    QByteArray m_glyphFile;
    QImage m_glyph;
};

void TestResources::initTestCase()
{
    m_glyphFile = readFile(resourcesDir + QLatin1String("/bitbtn1_glyph.bmp"));
    // File header, info header, 16 palette entries and 18 rows of 20 bytes.
    QCOMPARE(m_glyphFile.size(), 478);
    QVERIFY(m_glyph.loadFromData(m_glyphFile, "BMP"));
}

void TestResources::glyphHeader_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("expected");

    // The shift binds tighter than the OR, so this is 0x42 | 0x4D00 = 0x4D42, the bytes "BM" read
    // as a little-endian number.
    QTest::newRow("signature") << 0 << 2 << qint64('B' | 'M' << 8);
    QTest::newRow("file size") << 2 << 4 << qint64(478);
    // 14 bytes of file header, 40 of info header and 16 * 4 of palette make 118.
    QTest::newRow("pixel data offset") << 10 << 4 << qint64(118);
    QTest::newRow("info header size") << 14 << 4 << qint64(40);
    QTest::newRow("width") << 18 << 4 << qint64(36);
    // A positive height means the rows are stored from the bottom up; a top-down bitmap would have
    // a negative one.
    QTest::newRow("height, bottom-up") << 22 << 4 << qint64(18);
    QTest::newRow("planes") << 26 << 2 << qint64(1);
    QTest::newRow("bits per pixel") << 28 << 2 << qint64(4);
    QTest::newRow("compression BI_RGB") << 30 << 4 << qint64(0);
    QTest::newRow("colours used") << 46 << 4 << qint64(16);
}

void TestResources::glyphHeader()
{
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(qint64, expected);

    const char *field = m_glyphFile.constData() + offset;
    // Any width other than 2 is read as four bytes. That read is signed, so a negative height
    // would show up as such. The fields need no alignment, which matters for offsets such as 2.
    const qint64 value
        = width == 2 ? qint64(qFromLittleEndian<quint16>(field)) : qint64(qFromLittleEndian<qint32>(field));
    QCOMPARE(value, expected);
}

void TestResources::glyphPalette()
{
    const auto *entry = reinterpret_cast<const uchar *>(m_glyphFile.constData()) + 14 + 40;
    for (int i = 0; i < 16; ++i, entry += 4) {
        // Bitmap palette entries are stored as blue, green, red and a reserved byte, so the
        // indices run backwards.
        QCOMPARE(qRgb(entry[2], entry[1], entry[0]), systemColours[i]);
        QCOMPARE(entry[3], uchar(0));
    }
}

void TestResources::glyphImage()
{
    QCOMPARE(m_glyph.size(), QSize(36, 18));
    // The button takes the bottom-left pixel as its transparent colour.
    QCOMPARE(m_glyph.pixel(0, m_glyph.height() - 1), olive);
}

void TestResources::glyphOrientation()
{
    // A check mark rises to the right: its top is in the right half of the
    // glyph, its point at the bottom in the left half.
    QPoint top;
    QPoint bottom;
    bool found = false;
    // Rows are scanned from the top and each row from the left, so the first pixel that is not
    // background becomes the top and the last one seen becomes the bottom.
    for (int y = enabledGlyph.top(); y <= enabledGlyph.bottom(); ++y) {
        for (int x = enabledGlyph.left(); x <= enabledGlyph.right(); ++x) {
            if (m_glyph.pixel(x, y) == olive)
                continue;
            if (!found)
                top = QPoint(x, y);
            bottom = QPoint(x, y);
            found = true;
        }
    }
    QVERIFY(found);
    QVERIFY(top.y() < bottom.y());
    // The centre of columns 0 to 17 is 8 in integer arithmetic, so the top must be at column 9 or
    // beyond and the bottom at column 7 or before.
    QVERIFY(top.x() > enabledGlyph.center().x());
    QVERIFY(bottom.x() < enabledGlyph.center().x());
}

void TestResources::glyphColours_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<QRgb>>("colours");

    QTest::newRow("enabled") << enabledGlyph << QList<QRgb>{olive, green, lime, navy};
    QTest::newRow("disabled") << disabledGlyph << QList<QRgb>{olive, grey, white};
}

void TestResources::glyphColours()
{
    QFETCH(QRect, area);
    QFETCH(QList<QRgb>, colours);

    // Comparing sets makes both a missing and an unexpected colour fail, while order and pixel
    // counts do not matter.
    const QSet<QRgb> expected(colours.cbegin(), colours.cend());
    QCOMPARE(coloursIn(m_glyph, area), expected);
}

void TestResources::disabledGlyphHasSameShape()
{
    // The offset is 18, so pixel (5, 3) is compared with pixel (23, 3).
    const int dx = disabledGlyph.left() - enabledGlyph.left();
    for (int y = enabledGlyph.top(); y <= enabledGlyph.bottom(); ++y) {
        for (int x = enabledGlyph.left(); x <= enabledGlyph.right(); ++x) {
            const bool enabledDrawn = m_glyph.pixel(x, y) != olive;
            const bool disabledDrawn = m_glyph.pixel(x + dx, y) != olive;
            QVERIFY2(enabledDrawn == disabledDrawn,
                     qPrintable(QStringLiteral("shapes differ at (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestResources::icon()
{
    const QString path = resourcesDir + QLatin1String("/kelm_ttool.png");
    const QByteArray file = readFile(path);
    QVERIFY(file.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR is the first chunk: bit depth and colour type follow the size.
    QCOMPARE(file.mid(12, 4), QByteArray("IHDR"));
    // After the 8-byte signature come the chunk length, the chunk type, and four bytes each for
    // width and height, which puts the bit depth at 24. Colour type 3 at offset 25 means a palette
    // image.
    QCOMPARE(int(file.at(24)), 4);
    QCOMPARE(int(file.at(25)), 3);

    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.colorCount() <= 16);

    const QSet<QRgb> colours = coloursIn(image, image.rect());
    QVERIFY(colours.size() <= 16);
    for (QRgb colour : colours) {
        // Fully transparent pixels may carry any RGB value, so they are left out of the palette
        // check. The rest must be fully opaque, as the palette colours are.
        if (qAlpha(colour) == 0)
            continue;
        QCOMPARE(qAlpha(colour), 255);
        QVERIFY2(std::find(std::begin(systemColours), std::end(systemColours), colour)
                     != std::end(systemColours),
                 qPrintable(QString::number(colour, 16)));
    }
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(31, 0)), 0);
}

void TestResources::themeIcons_data()
{
    QTest::addColumn<int>("size");

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d pixels", size) << size;
}

// Each icon for desktops has the size its folder names and a see-through
// background. The table's frame lies on whole pixels at 32 pixels and its
// multiples, drawn in pure black beside the pure white body. An icon at a
// multiple of 32 pixels is drawn at that size, not the 32-pixel picture
// enlarged, where every square of (size / 32)^2 pixels would hold one colour:
// here the swords' slanted edges cross many of them.
void TestResources::themeIcons()
{
    QFETCH(int, size);

    const QString path = resourcesDir + QStringLiteral("/hicolor/%1x%1/apps/kelm_ttool.png").arg(size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    if (size % 32 != 0)
        return;

    const int unit = size / 32;
    // At 64 pixels the unit is 2, which gives columns 2 to 3 and rows 4 to 57.
    const QRect frameLeft(unit, 2 * unit, unit, 27 * unit);
    QCOMPARE(coloursIn(image, frameLeft), QSet<QRgb>{qRgb(0, 0, 0)});
    QCOMPARE(coloursIn(image, QRect(2 * unit, 9 * unit, unit, unit)), QSet<QRgb>{white});
    if (size == 32)
        return;

    // Counts the squares with more than one colour. At every size reaching this point the grid has
    // 32 * 32 = 1024 squares, so one threshold fits them all.
    int mixedSquares = 0;
    for (int y = 0; y < size; y += unit) {
        for (int x = 0; x < size; x += unit)
            mixedSquares += coloursIn(image, QRect(x, y, unit, unit)).size() > 1 ? 1 : 0;
    }
    QVERIFY2(mixedSquares >= 100, qPrintable(QString::number(mixedSquares)));
}

void TestResources::compiledResources_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("file");

    // clang-format off
    QTest::newRow("glyph") << ":/glyph.bmp" << "bitbtn1_glyph.bmp";
    QTest::newRow("icon") << ":/icon.png" << "kelm_ttool.png";
    // clang-format on
}

void TestResources::compiledResources()
{
    QFETCH(QString, resource);
    QFETCH(QString, file);

    const QByteArray compiled = readFile(resource);
    // Without this check, two failed reads would compare as equal empty arrays and pass.
    QVERIFY(!compiled.isEmpty());
    QCOMPARE(compiled, readFile(resourcesDir + QLatin1Char('/') + file));
    QVERIFY(!QImage(resource).isNull());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
