#ifndef KELM_REPORT_COUNTCONVERSION_H
#define KELM_REPORT_COUNTCONVERSION_H

#include "kelmerror.h"

#include <QString>

namespace report {

// Raised when a text cannot be read as a match count. The message is
// "'<text>' ist kein gültiger Integerwert" with the whole text unchanged.
class EConvertError : public kelm::Error
{
public:
    explicit EConvertError(const QString &text);
};

// Reads the text of the match-count edit as a signed 32-bit integer: leading
// blanks (character 32 only), then either an optional sign and decimal digits,
// or, without a sign, a hexadecimal number after "$", "x", "X", "0x" or "0X".
// Nothing may follow the digits. Throws EConvertError otherwise.
int convertCount(const QString &text);

} // namespace report

#endif // KELM_REPORT_COUNTCONVERSION_H
