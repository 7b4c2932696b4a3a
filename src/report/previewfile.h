#ifndef KELM_REPORT_PREVIEWFILE_H
#define KELM_REPORT_PREVIEWFILE_H

#include "kelmerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The preview file beside the program. Paths here are native: the bytes the
// file system names a file by, which need not be valid UTF-8. They are
// decoded only to be shown to the user.
namespace report {

// "Datei <path> kann nicht erstellt werden": the preview file could not be
// created or truncated.
class FileCreateError : public kelm::Error
{
public:
    explicit FileCreateError(const QString &path);
};

// "Stream-Schreibfehler": fewer bytes could be written than the content has.
class StreamWriteError : public kelm::Error
{
public:
    StreamWriteError();
};

// A character set the preview file is written in: its name, as a page's
// content type gives it, and the encoder that writes it.
struct Charset
{
    const char *name;
    QByteArray (*encode)(const QString &text);
};

// Windows-1252 bytes of text; a character that code page cannot hold, one
// outside the BMP included, becomes a decimal HTML numeric character reference
// such as "&#321;", so the preview still shows it.
QByteArray encodeWindows1252(const QString &text);

inline constexpr Charset previewCharset = {"windows-1252", encodeWindows1252};

// The directory of the program's own file, given by its absolute path: the
// path cut after the last "/", which is kept. Throws FileCreateError naming
// "tmpcd.tmp" alone for a path that is not absolute (as when the system could
// not tell the program's path), so no preview is written anywhere else.
QByteArray programDirectory(const QByteArray &programFilePath);

// programDirectory + "tmpcd.tmp".
QByteArray previewFilePath(const QByteArray &programDirectory);

// "file:///" + programDirectory + "tmpcd.tmp", nothing escaped; the directory
// decoded as shownPath does.
QString previewAddress(const QByteArray &programDirectory);

// A native path as the user is shown it: bytes that are no UTF-8 become U+FFFD.
QString shownPath(const QByteArray &nativePath);

// The content of the preview file: every line in the preview's character set,
// followed by CR LF, the last one included. A CR or LF inside a line is
// written as its numeric reference, so the file has exactly one line per line.
QByteArray previewFileContent(const QStringList &lines);

// Creates the regular file at path, or truncates the one there, and writes
// the content of lines. Anything else at path (a symbolic link, also one to a
// regular file or to nothing, a file that has other names too, a directory, a
// pipe, a device, a socket) gives FileCreateError at once, without waiting for
// a reader and without writing anywhere, and an existing file keeps its
// content when it cannot be opened. A short write gives StreamWriteError. The
// file is closed either way.
void writePreviewFile(const QByteArray &path, const QStringList &lines);

} // namespace report

#endif // KELM_REPORT_PREVIEWFILE_H
