#include "rendererendnotice.h"

#include <QEvent>
#include <QPainter>
#include <QWebEngineView>

namespace toolkit {

namespace {

constexpr int margin = 8;

} // namespace

RendererEndNotice::RendererEndNotice(QWebEngineView *view)
    : QWidget(view)
{
    setAccessibleName(text());
    // As blank as the page it stands for.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    hide();
    view->installEventFilter(this);
    connect(view, &QWebEngineView::renderProcessTerminated, this, &RendererEndNotice::showForEnd);
    connect(view, &QWebEngineView::loadFinished, this, &RendererEndNotice::hideOnceLoaded);
}

// The view places its drawing child itself; the notice covers all of it.
// The drawing child of the ended renderer goes away only after the notice
// has come up, and the window, drawn by OpenGL until then, is drawn anew
// without it: the notice then paints itself again, or it would stay unseen.
bool RendererEndNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(watched)->rect());
    else if (event->type() == QEvent::ChildRemoved && isVisible())
        update();
    return QWidget::eventFilter(watched, event);
}

QString RendererEndNotice::text() const
{
    return QStringLiteral("Die Vorschau kann nicht angezeigt werden.");
}

void RendererEndNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect().marginsRemoved(QMargins(margin, margin, margin, margin)),
                     Qt::AlignCenter | Qt::TextWordWrap, text());
}

void RendererEndNotice::showForEnd(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    setGeometry(parentWidget()->rect());
    show();
    raise();
}

void RendererEndNotice::hideOnceLoaded(bool ok)
{
    if (ok)
        hide();
}

} // namespace toolkit
