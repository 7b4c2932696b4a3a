#include "previewfile.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

FileCreateError::FileCreateError(const QString &path)
    : kelm::Error(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht erstellt werden"))
{
}

StreamWriteError::StreamWriteError()
    : kelm::Error(QStringLiteral("Stream-Schreibfehler"))
{
}

namespace {

// The characters Windows-1252 puts at bytes 0x80 to 0x9F; 0 marks the five
// bytes that code page leaves undefined.
// clang-format off
constexpr std::array<char32_t, 32> windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

// ASCII and U+00A0..U+00FF are the same in Latin-1 and Windows-1252.
bool isOwnByte(char16_t unit)
{
    return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF);
}

void appendWindows1252(QByteArray &bytes, char32_t codePoint)
{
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

// A pasted text can make a line a million characters long: a run of
// characters that are their own bytes is copied in one go.
QByteArray encodeWindows1252(const QString &text)
{
    const char16_t *units = QStringView(text).utf16();
    const qsizetype size = text.size();
    QByteArray bytes;
    bytes.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        qsizetype runEnd = i;
        while (runEnd < size && isOwnByte(units[runEnd]))
            ++runEnd;
        if (runEnd > i) {
            const qsizetype start = bytes.size();
            bytes.resize(start + (runEnd - i));
            std::copy(units + i, units + runEnd, bytes.data() + start);
            i = runEnd;
        } else if (QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            appendWindows1252(bytes, QChar::surrogateToUcs4(units[i], units[i + 1]));
            i += 2;
        } else {
            // A surrogate without its partner is kept as its own number.
            appendWindows1252(bytes, units[i]);
            ++i;
        }
    }
    return bytes;
}

QByteArray previewFileContent(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray content;
    content.reserve(size);
    for (const QString &line : lines) {
        // Only a line that holds a line break is copied to write it otherwise.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            QString text = line;
            text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
            text.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
            content += previewCharset.encode(text);
        } else {
            content += previewCharset.encode(line);
        }
        content += "\r\n";
    }
    return content;
}

void writePreviewFile(const QByteArray &path, const QStringList &lines)
{
    const QByteArray content = previewFileContent(lines);

    // Opened without truncating and without blocking: a pipe without a reader
    // would otherwise hold the program in open(), and whatever stands there
    // is only emptied once it is known to be a regular file. A symbolic link
    // is not followed and a file with other names is not written: a link
    // planted at the file's place, as in an unpacked archive or a shared
    // folder, would have the table overwrite whatever file it names. The
    // file opened is the one checked, so nothing can be swapped in between.
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file < 0)
        throw FileCreateError(shownPath(path));
    const auto closeFile = qScopeGuard([file] { close(file); });
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1
        || ftruncate(file, 0) != 0)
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
