#include "form.h"

#include "application.h"
#include "modalwatch.h"
#include "popupfocusfilter.h"
#include "windowfont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace toolkit {

namespace {

constexpr int designedTextHeight = 13;

QPointer<Form> &lastActiveForm()
{
    static QPointer<Form> form;
    return form;
}

int scaled(int value, int numerator, int denominator)
{
    return qRound(double(value) * numerator / denominator);
}

QRect scaled(const QRect &rect, int numerator, int denominator)
{
    const int left = scaled(rect.left(), numerator, denominator);
    const int top = scaled(rect.top(), numerator, denominator);
    const int right = scaled(rect.left() + rect.width(), numerator, denominator);
    const int bottom = scaled(rect.top() + rect.height(), numerator, denominator);
    return QRect(left, top, right - left, bottom - top);
}

// Plain labels, like the caption labels of the edits, size themselves to
// their text in the window's font.
void fitLabels(QWidget *container)
{
    const auto labels = container->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->adjustSize();
}

// Scales the controls placed on a form or in one of its group boxes; the
// inner parts of composite controls place themselves.
void scaleControls(QWidget *container, int numerator, int denominator)
{
    const auto controls = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (control->isWindow())
            continue;
        control->setGeometry(scaled(control->geometry(), numerator, denominator));
        if (qobject_cast<QGroupBox *>(control))
            scaleControls(control, numerator, denominator);
    }
}

} // namespace

Form::Form(QWidget *parent, Qt::WindowType type)
    : QWidget(parent, type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void Form::finishCreation()
{
    if (m_created)
        return;
    m_created = true;
    emit created();
}

void Form::applyDesignedLayout()
{
    applyLayoutForFont(designedWindowFont(logicalDpiY(), devicePixelRatioF()));
}

void Form::applyLayoutForFont(const QFont &windowFont)
{
    setFont(windowFont);

    const int textHeight = layoutTextHeight(windowFont);
    QSize clientSize = size();
    if (textHeight != designedTextHeight) {
        scaleControls(this, textHeight, designedTextHeight);
        clientSize = QSize(scaled(clientSize.width(), textHeight, designedTextHeight),
                           scaled(clientSize.height(), textHeight, designedTextHeight));
    }
    fitLabels(this);
    setFixedSize(clientSize);
}

ModalResult Form::showModal()
{
    Form *previouslyActive = activeForm();
    setTransientForOwningForm(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    becomeActive();

    QEventLoop loop;
    m_modalLoop = &loop;
    modalWindowShown(this);
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;

    hide();
    setWindowModality(Qt::NonModal);
    // The focus goes back to the form that had it, without a new activation.
    setActiveForm(previouslyActive);
    if (previouslyActive)
        previouslyActive->activateWindow();
    return ModalResult::Cancel;
}

void Form::setActiveControl(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
}

void Form::setTop(int top)
{
    move(x(), top);
}

void Form::setLeft(int left)
{
    move(left, y());
}

bool Form::event(QEvent *event)
{
    // Qt reports every activation of the window; only becoming the program's
    // active form counts. A form below a modal one cannot become active: the
    // report is a late one from before the modal form was shown.
    const QWidget *modalForm = QApplication::activeModalWidget();
    if (event->type() == QEvent::WindowActivate && activeForm() != this && isVisible()
        && (!modalForm || modalForm == this))
        becomeActive();
    return QWidget::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!windowHandle()->findChild<PopupFocusFilter *>(QString(), Qt::FindDirectChildrenOnly))
        new PopupFocusFilter(windowHandle());
    // A form shown for the first time has the focus in the first control of
    // its tab order, even before the window system activates it.
    if (!focusWidget())
        focusNextChild();
}

void Form::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_modalLoop) {
        m_modalLoop->quit();
        return;
    }
    emit closed();
}

Form *Form::activeForm()
{
    return lastActiveForm();
}

void Form::setActiveForm(Form *form)
{
    lastActiveForm() = form;
}

void Form::becomeActive()
{
    setActiveForm(this);
    emit activated();
}

void setTransientForOwningForm(QWidget *modalWindow)
{
    Form *owner = Form::activeForm();
    if (!owner && Application::instance())
        owner = Application::instance()->mainForm();
    if (!owner || owner == modalWindow || !owner->isVisible())
        return;
    modalWindow->winId();
    modalWindow->windowHandle()->setTransientParent(owner->windowHandle());
}

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

int screenHeight()
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

} // namespace toolkit
