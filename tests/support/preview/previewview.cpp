#include "previewview.h"

#include "forms.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace kelmtest {

QWebEngineView *previewView()
{
    return qobject_cast<QWebEngineView *>(startedPreviewView());
}

QString shownText()
{
    constexpr int loadTimeout = 30000;
    auto text = std::make_shared<std::optional<QString>>();
    previewView()->page()->toPlainText([text](const QString &plainText) { *text = plainText; });
    if (!QTest::qWaitFor([&] { return text->has_value(); }, loadTimeout))
        return QStringLiteral("(the view gave no text)");
    return **text;
}

} // namespace kelmtest
