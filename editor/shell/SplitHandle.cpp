/*
 * A strip that shows a split cursor and passes left-button drags to its callback as points in the
 * parent's coordinates, on each move and again on release.
 */
#include "shell/SplitHandle.h"

#include <QMouseEvent>

SplitHandle::SplitHandle(QWidget* parent, Qt::Orientation orientation, std::function<void(QPoint)> onDragged)
    : QWidget(parent), onDragged_(std::move(onDragged))
{
    // Vertical: a boundary between left and right, dragged sideways.
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// Only a left press starts a drag; any other button clears it.
void SplitHandle::mousePressEvent(QMouseEvent* event) { dragging_ = event->button() == Qt::LeftButton; }

void SplitHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) onDragged_(mapToParent(event->position().toPoint()));
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* event)
{
    // The final point is reported only for a left-button release ending a drag; any release clears
    // the flag.
    if (dragging_ && event->button() == Qt::LeftButton) onDragged_(mapToParent(event->position().toPoint()));
    dragging_ = false;
}
