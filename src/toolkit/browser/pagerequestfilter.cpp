/*
 * Checks each request against one stored address and blocks what differs.
 */
#include "pagerequestfilter.h"

namespace toolkit {

void PageRequestFilter::allowOnly(const QUrl &page)
{
    m_page = page;
}

void PageRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The whole URL must match, so another query string is blocked too.
    const bool thePage = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
                         && info.requestUrl() == m_page;
    info.block(!thePage);
}

} // namespace toolkit
