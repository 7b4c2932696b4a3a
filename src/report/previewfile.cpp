#include "report/previewfile.h"

#include <QFile>

#include <array>

namespace report {

FileCreateError::FileCreateError(const QString &path)
    : Error(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht erstellt werden"))
{
}

StreamWriteError::StreamWriteError()
    : Error(QStringLiteral("Stream-Schreibfehler"))
{
}

namespace {

// The characters Windows-1252 puts at bytes 0x80 to 0x9F; 0 marks the five
// bytes that code page leaves undefined.
constexpr std::array<char32_t, 32> windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendWindows1252(QByteArray &bytes, char32_t codePoint)
{
    // ASCII and U+00A0..U+00FF are the same in Latin-1 and Windows-1252.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        bytes += char(codePoint);
        return;
    }
    for (std::size_t i = 0; i < windows1252High.size(); ++i) {
        if (windows1252High[i] == codePoint) {
            bytes += char(0x80 + i);
            return;
        }
    }
    // The preview is HTML, so a character the code page cannot hold still
    // shows as itself.
    bytes += "&#" + QByteArray::number(quint32(codePoint)) + ';';
}

} // namespace

QString programDirectory(const QString &programFilePath)
{
    return programFilePath.left(programFilePath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString previewFilePath(const QString &programDirectory)
{
    return programDirectory + QStringLiteral("tmpcd.tmp");
}

QString previewAddress(const QString &programDirectory)
{
    return QStringLiteral("file:///") + previewFilePath(programDirectory);
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            appendWindows1252(bytes, QChar::surrogateToUcs4(unit, text.at(i + 1)));
            ++i;
        } else {
            // A surrogate without its partner is kept as its own number.
            appendWindows1252(bytes, unit.unicode());
        }
    }
    return bytes;
}

void writePreviewFile(const QString &path, const QStringList &lines)
{
    QByteArray content;
    for (const QString &line : lines)
        content += encodeWindows1252(line) + "\r\n";

    // Unbuffered, so that a short write shows in the result of write() rather
    // than being lost in a later flush. The file closes when it goes out of
    // scope, on success and on failure alike.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileCreateError(path);
    if (file.write(content) != content.size())
        throw StreamWriteError();
}

} // namespace report
