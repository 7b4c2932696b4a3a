#include "embeddedwebbrowser.h"

#include "webbrowser.h"

namespace toolkit {

EmbeddedWebBrowser::EmbeddedWebBrowser(QWidget *parent)
    : m_view(new WebBrowser(parent))
{
}

QWidget *EmbeddedWebBrowser::widget() const
{
    return m_view;
}

void EmbeddedWebBrowser::navigate(const QString &address, const QByteArray &localFile,
                                  const QByteArray &charset)
{
    m_view->navigate(address, localFile, charset);
}

} // namespace toolkit

// The module's entry, looked up by its name when the program loads it.
extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowser *kelm_createEmbeddedBrowser(QWidget *parent)
{
    return new toolkit::EmbeddedWebBrowser(parent);
}
