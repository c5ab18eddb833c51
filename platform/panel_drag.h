#pragma once
// Dragging a panel with the mouse: a press on a handle widget (the panel itself, or a control on
// it) starts a move, and the panel follows the mouse until the button is released. A press on
// a child control of the handle belongs to that control and starts nothing.

#include <QWidget>

#include <functional>

class QMouseEvent;

namespace platform {

// Which presses on the handle start a drag (all buttons when empty).
using DragStartTest = std::function<bool(const QMouseEvent&)>;

// Makes `panel` follow the mouse while a button pressed on `handle` is held. The helper lives as
// long as the handle.
void MakeDraggable(QWidget* handle, QWidget* panel, DragStartTest starts = {});

}  // namespace platform
