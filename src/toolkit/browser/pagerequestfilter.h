#ifndef KELM_BROWSER_PAGEREQUESTFILTER_H
#define KELM_BROWSER_PAGEREQUESTFILTER_H

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace toolkit {

// Sees every request a profile's pages make, before it leaves for the disk
// or the network, and lets through only the main-frame request of the one
// page the program opened. Whatever a page's markup asks for besides (frames,
// images, style sheets, fonts, media, prefetches, a link or form to follow)
// is blocked here, whatever its scheme.
class PageRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void allowOnly(const QUrl &page);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QUrl m_page;
};

} // namespace toolkit

#endif // KELM_BROWSER_PAGEREQUESTFILTER_H
