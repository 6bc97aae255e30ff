/*
 * Turns back input into the engine's back key and consumes the event, so the watched object
 * doesn't handle it too.
 */
#include "app/shell/BackKeyFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "engine/Input.h"

namespace toytrain::app {

bool BackKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    bool back = false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding the key goes back once: its auto-repeats are passed on as ordinary events.
        back = !key->isAutoRepeat() && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back);
    } else if (event->type() == QEvent::MouseButtonPress) {
        back = static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    }
    if (!back) return QObject::eventFilter(watched, event);
    engine::Input::PressBackKey();
    return true;
}

}  // namespace toytrain::app
