#ifndef PREVIEWFILE_H
#define PREVIEWFILE_H

#include "errors/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace report {

// "Datei <path> kann nicht erstellt werden": the preview file could not be
// created or truncated.
class FileCreateError : public Error
{
public:
    explicit FileCreateError(const QString &path);
};

// "Stream-Schreibfehler": fewer bytes could be written than the content has.
class StreamWriteError : public Error
{
public:
    StreamWriteError();
};

// The directory of a program file: its path cut after the last "/", which is
// kept; a path without "/" gives the empty text.
QString programDirectory(const QString &programFilePath);

// programDirectory + "tmpcd.tmp".
QString previewFilePath(const QString &programDirectory);

// "file:///" + programDirectory + "tmpcd.tmp", nothing escaped.
QString previewAddress(const QString &programDirectory);

// Windows-1252 bytes of text; a character that code page cannot hold, one
// outside the BMP included, becomes a decimal HTML numeric character reference
// such as "&#321;", so the preview still shows it.
QByteArray encodeWindows1252(const QString &text);

// Creates or truncates the file and writes every line, encoded as above and
// followed by CR LF, the last one included, in a single write. Throws
// FileCreateError if the file cannot be opened (an existing one is then left
// as it was) and StreamWriteError on a short write; the file is closed either way.
void writePreviewFile(const QString &path, const QStringList &lines);

} // namespace report

#endif // PREVIEWFILE_H
