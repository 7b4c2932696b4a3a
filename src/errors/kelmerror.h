#ifndef KELM_ERRORS_KELMERROR_H
#define KELM_ERRORS_KELMERROR_H

#include <QByteArray>
#include <QString>

#include <exception>

namespace kelm {

// The base of every error this program raises. It carries the exact text the
// user is shown; the application's error handler presents it.
class Error : public std::exception
{
public:
    explicit Error(const QString &message)
        : m_message(message)
        , m_utf8(message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace kelm

#endif // KELM_ERRORS_KELMERROR_H
