#ifndef KELM_BROWSER_EMBEDDEDWEBBROWSER_H
#define KELM_BROWSER_EMBEDDEDWEBBROWSER_H

#include "embeddedbrowser.h"

namespace toolkit {

class WebBrowser;

// The browser module's view, as the program's BrowserHost drives it: a
// WebBrowser.
class EmbeddedWebBrowser : public EmbeddedBrowser
{
public:
    explicit EmbeddedWebBrowser(QWidget *parent);

    QWidget *widget() const override;
    void navigate(const QString &address, const QByteArray &localFile,
                  const QByteArray &charset) override;

private:
    WebBrowser *m_view;
};

} // namespace toolkit

#endif // KELM_BROWSER_EMBEDDEDWEBBROWSER_H
