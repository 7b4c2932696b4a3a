#include "countconversion.h"

#include <QStringView>

#include <limits>
#include <optional>

namespace report {

EConvertError::EConvertError(const QString &text)
    : kelm::Error(QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Integerwert"))
{
}

namespace {

// Compares code units directly, so digits of other scripts, which QChar::isDigit accepts, give no
// value here.
std::optional<int> digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    if (value < 0)
        return std::nullopt;
    return value;
}

// Reads the digits that make up all of text, in the given base, as a
// magnitude. Accumulation stops as soon as the magnitude exceeds limit, so a
// long run of digits cannot overflow.
std::optional<qint64> readMagnitude(QStringView digits, int base, qint64 limit)
{
    // A lone sign or prefix, such as "-" or "$", arrives here without digits and is rejected.
    if (digits.isEmpty())
        return std::nullopt;
    qint64 magnitude = 0;
    for (QChar c : digits) {
        const std::optional<int> digit = digitValue(c, base);
        if (!digit)
            return std::nullopt;
        magnitude = magnitude * base + *digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return magnitude;
}

std::optional<int> parseCount(QStringView text)
{
    constexpr qint64 maxInt = std::numeric_limits<int>::max();

    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    text = text.mid(start);
    if (text.isEmpty())
        return std::nullopt;

    // Hexadecimal numbers take no sign, so they are limited to the positive range.
    static const QLatin1String hexPrefixes[] = {
        QLatin1String("$"), QLatin1String("0x"), QLatin1String("0X"), QLatin1String("x"), QLatin1String("X"),
    };
    for (const QLatin1String &prefix : hexPrefixes) {
        if (text.startsWith(prefix)) {
            const std::optional<qint64> magnitude = readMagnitude(text.mid(prefix.size()), 16, maxInt);
            if (!magnitude)
                return std::nullopt;
            return int(*magnitude);
        }
    }

    bool negative = false;
    if (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-')) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    const std::optional<qint64> magnitude = readMagnitude(text, 10, negative ? maxInt + 1 : maxInt);
    if (!magnitude)
        return std::nullopt;
    return int(negative ? -*magnitude : *magnitude);
}

} // namespace

int convertCount(const QString &text)
{
    const std::optional<int> count = parseCount(text);
    if (!count)
        throw EConvertError(text);
    return *count;
}

} // namespace report
