/*
 * Turns the asynchronous script calls of a web page into plain return values by running the test's
 * event loop until the answer is there. listen() comes first, as it creates the list that
 * waitFor() searches; loading another document drops the list and its listeners.
 */
#include "pageinput.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <optional>

namespace kelmtest {

namespace {

// The first page the view loads also starts the browser component.
constexpr int answerTimeout = 30000;

} // namespace

PageInput::PageInput(QWebEnginePage *page)
    : m_page(page)
{
}

bool PageInput::listen()
{
    return answer(QStringLiteral(
               "window.taken = [];"
               "for (const type of ['click', 'keydown', 'keyup', 'mousemove', 'dragstart'])"
               "    addEventListener(type,"
               "        event => taken.push(event.key === undefined ? type : type + ': ' + event.key), true);"
               "true"))
           == QVariant(true);
}

bool PageInput::waitFor(const QByteArray &event)
{
    return waitUntil(QStringLiteral("taken.includes('%1')").arg(QLatin1String(event)))
           && answer(QStringLiteral("true")) == QVariant(true);
}

bool PageInput::waitUntil(const QString &condition)
{
    return QTest::qWaitFor([&] { return answer(condition) == QVariant(true); }, answerTimeout);
}

QVariant PageInput::answer(const QString &script)
{
    // The callback shares ownership, since the answer may come after the wait has timed out and
    // this function has returned. The optional tells "no answer yet" from an answer that is itself
    // an invalid QVariant.
    auto result = std::make_shared<std::optional<QVariant>>();
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [result](const QVariant &value) { *result = value; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, answerTimeout))
        return QVariant();
    return **result;
}

} // namespace kelmtest
