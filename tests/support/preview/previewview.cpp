/*
 * Reads the preview page without linking Qt WebEngine: the page is handled here as a plain
 * QObject, and the calls that need its real type are made by a library loaded at run time.
 * previewPage() finds the page, and the other functions pass it to that library's entries.
 */
#include "previewview.h"

#include "forms.h"

#include <QTest>
#include <QWidget>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <optional>

namespace kelmtest {

namespace {

// The entries of the page reader (pagereader.cpp), loaded on the first call.
struct PageReader
{
    void (*readText)(QObject *page, const std::function<void(const QString &)> &deliver) = nullptr;
    QAction *(*action)(QObject *page, const char *name) = nullptr;
};

const PageReader &pageReader()
{
    static const PageReader reader = [] {
        PageReader entries;
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. The
        // library is not closed again, so the entries stay valid for later calls.
        void *module = dlopen(KELM_PAGE_READER, RTLD_NOW | RTLD_LOCAL);
        if (!module)
            qFatal("the page reader cannot be loaded: %s", dlerror());
        entries.readText = reinterpret_cast<decltype(entries.readText)>(dlsym(module, "kelm_readPageText"));
        entries.action = reinterpret_cast<decltype(entries.action)>(dlsym(module, "kelm_pageAction"));
        if (!entries.readText || !entries.action)
            qFatal("the page reader is incomplete: %s", KELM_PAGE_READER);
        return entries;
    }();
    return reader;
}

} // namespace

QObject *previewPage()
{
    const auto children = startedPreviewView()->children();
    for (QObject *child : children) {
        // The class is matched by name, which needs no linked type. Only direct children of the
        // view are searched.
        if (child->inherits("QWebEnginePage"))
            return child;
    }
    return nullptr;
}

QString shownText()
{
    constexpr int loadTimeout = 30000;
    // Shared with the callback, which may still write after the wait has given up.
    auto text = std::make_shared<std::optional<QString>>();
    pageReader().readText(previewPage(), [text](const QString &plainText) { *text = plainText; });
    if (!QTest::qWaitFor([&] { return text->has_value(); }, loadTimeout))
        return QStringLiteral("(the view gave no text)");
    return **text;
}

QAction *pageAction(const char *name)
{
    return pageReader().action(previewPage(), name);
}

} // namespace kelmtest
