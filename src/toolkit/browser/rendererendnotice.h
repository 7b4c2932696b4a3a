#ifndef KELM_BROWSER_RENDERERENDNOTICE_H
#define KELM_BROWSER_RENDERERENDNOTICE_H

#include <QLabel>
#include <QWebEnginePage>

class QWebEngineView;

namespace toolkit {

// Tells the user, in the browser view itself, that the page could not be
// shown because its renderer ended (killed, out of memory, crashed), where
// the view would otherwise stay blank. It covers the view until the view has
// loaded a page again.
class RendererEndNotice : public QLabel
{
    Q_OBJECT

public:
    explicit RendererEndNotice(QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showForEnd(QWebEnginePage::RenderProcessTerminationStatus status);
    void hideOnceLoaded(bool ok);
};

} // namespace toolkit

#endif // KELM_BROWSER_RENDERERENDNOTICE_H
