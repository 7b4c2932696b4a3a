#ifndef KELM_BROWSER_RENDERERENDNOTICE_H
#define KELM_BROWSER_RENDERERENDNOTICE_H

#include <QWebEnginePage>
#include <QWidget>

class QWebEngineView;

namespace toolkit {

// Tells the user, in the browser view itself, that the page could not be
// shown because its renderer ended (killed, out of memory, crashed), where
// the view would otherwise stay blank. It covers the view until the view has
// loaded a page again. It paints its sentence itself: a label would be laid
// out by the form with the form's own captions.
class RendererEndNotice : public QWidget
{
    Q_OBJECT

public:
    explicit RendererEndNotice(QWebEngineView *view);

    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showForEnd(QWebEnginePage::RenderProcessTerminationStatus status);
    void hideOnceLoaded(bool ok);
};

} // namespace toolkit

#endif // KELM_BROWSER_RENDERERENDNOTICE_H
