#include "previewfile.h"

#include <QScopeGuard>

#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QByteArray programDirectory(const QByteArray &programFilePath)
{
    // A relative path would put the file wherever the program was started
    // from, over whatever stands there under that name.
    if (!programFilePath.startsWith('/'))
        throw FileCreateError(QStringLiteral("tmpcd.tmp"));
    return programFilePath.left(programFilePath.lastIndexOf('/') + 1);
}

QByteArray previewFilePath(const QByteArray &programDirectory)
{
    return programDirectory + QByteArrayLiteral("tmpcd.tmp");
}

QString previewAddress(const QByteArray &programDirectory)
{
    return QStringLiteral("file:///") + shownPath(previewFilePath(programDirectory));
}

QString shownPath(const QByteArray &nativePath)
{
    return QString::fromUtf8(nativePath);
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

QByteArray previewFileContent(const QStringList &lines)
{
    QByteArray content;
    for (const QString &line : lines) {
        QString text = line;
        text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
        text.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        content += previewCharset.encode(text);
        content += "\r\n";
    }
    return content;
}

void writePreviewFile(const QByteArray &path, const QStringList &lines)
{
    const QByteArray content = previewFileContent(lines);

    // Opened without truncating and without blocking: a pipe without a reader
    // would otherwise hold the program in open(), and whatever stands there
    // is only emptied once it is known to be a regular file.
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file < 0)
        throw FileCreateError(shownPath(path));
    const auto closeFile = qScopeGuard([file] { close(file); });
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(file, 0) != 0)
        throw FileCreateError(shownPath(path));

    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t chunk = write(file, content.constData() + written, size_t(content.size() - written));
        if (chunk < 0 && errno == EINTR)
            continue;
        if (chunk <= 0)
            throw StreamWriteError();
        written += chunk;
    }
}

} // namespace report
