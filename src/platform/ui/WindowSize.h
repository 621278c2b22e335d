// Windows that grow: a list or sheet window the user can resize and maximise, whose grid takes the
// room, and that opens large enough to show its grid's columns and rows when the screen allows.
#pragma once

#include <QSize>

class QDialog;
class QTableView;
class QWidget;

namespace ui {

// The window gets its minimise and maximise buttons and a size grip, and its layout no longer
// fixes its size: it can be made as small as its layout allows and as large as the screen, and
// the grid (an expanding widget of the layout) grows and shrinks with it.
void makeResizable(QDialog* window);

// The size a grid needs to show every visible column and every row (at least `rows` rows) without
// scrolling, with room kept for the vertical scroll bar, so that no column hides behind it when
// the window is smaller than the rows.
QSize gridFullSize(const QTableView* grid, int rows);

// The size of the window at which its grid (the widget of its layout that takes the room; of a
// window with tabs, the grid of the tab shown) has `gridSize`.
QSize windowSizeForGrid(QWidget* window, QWidget* grid, const QSize& gridSize);

// Sizes the window so that its grid gets `gridSize`, no larger than the free area of its screen.
// Before the window is shown (its opener) the window takes that size; while it is shown (another
// month chosen) it only grows, staying on the screen, so that a size the user gave it is kept; a
// maximised window stays maximised.
void fitWindowToGrid(QWidget* window, QWidget* grid, const QSize& gridSize);

} // namespace ui
