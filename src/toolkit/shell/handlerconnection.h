#ifndef KELM_SHELL_HANDLERCONNECTION_H
#define KELM_SHELL_HANDLERCONNECTION_H

#include "errorhandler.h"

#include <QObject>

#include <utility>

namespace toolkit {

// Wires a signal to an event handler of the form
// Handler(QObject *Sender, Args... args): the handler gets the sender and the
// leading arguments of the signal it asks for, and every call runs through the
// guard, so that an error escaping the handler reaches the default error
// handler instead of unwinding through Qt.
//
// The connection is always direct. Some signals hand the handler a reference
// to a value the sender reads back once the signal returns (a typed character
// to swallow, a change to refuse); those work only when the handler runs
// inside the emission, and all handlers run on the one thread anyway.
template<typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*handler)(QObject *, Args...))
{
    return QObject::connect(
        sender, signal, receiver,
        [sender, receiver, handler](Args... args) {
        guarded([&] { (receiver->*handler)(sender, std::forward<Args>(args)...); });
        },
        Qt::DirectConnection);
}

} // namespace toolkit

#endif // KELM_SHELL_HANDLERCONNECTION_H
