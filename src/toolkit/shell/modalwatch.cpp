/*
 * Keeps one process-wide watcher and queues a call to it for each modal window announced.
 */
#include "modalwatch.h"

#include <QMetaObject>
#include <QWidget>

namespace toolkit {

namespace {

ModalWatcher &installedWatcher()
{
    static ModalWatcher watcher;
    return watcher;
}

} // namespace

void setModalWatcher(ModalWatcher watcher)
{
    installedWatcher() = std::move(watcher);
}

void modalWindowShown(QWidget *modalWindow)
{
    const ModalWatcher watcher = installedWatcher();
    if (!watcher)
        return;
    // With the window as context, the queued call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        modalWindow, [watcher, modalWindow] { watcher(modalWindow); }, Qt::QueuedConnection);
}

} // namespace toolkit
