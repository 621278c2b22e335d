// Windows that grow.
#include "WindowSize.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui {

void makeResizable(QDialog* window)
{
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setSizeGripEnabled(true);
    if (QLayout* layout = window->layout()) layout->setSizeConstraint(QLayout::SetDefaultConstraint);
}

QSize gridFullSize(const QTableView* grid, int rows)
{
    const QHeaderView* top = grid->horizontalHeader();
    const QHeaderView* left = grid->verticalHeader();
    const int frame = 2 * grid->frameWidth();
    int width = frame + top->length() + grid->verticalScrollBar()->sizeHint().width();
    if (!left->isHidden()) width += left->sizeHint().width();
    const int rowHeight = left->defaultSectionSize();
    const int height = frame + (top->isHidden() ? 0 : top->sizeHint().height()) + std::max(left->length(), rows * rowHeight);
    return {width, height};
}

namespace {

// Makes every layout between the grid and the window read the grid's sizes afresh: each layout's
// own sums, and the sizes a layout keeps of the widgets in it (renewed when a widget's size policy
// is set anew), also while the window is hidden.
void renewLayouts(QWidget* window, QWidget* grid)
{
    for (QWidget* w = grid; w && w != window; w = w->parentWidget()) {
        const QSizePolicy policy = w->sizePolicy();
        QSizePolicy other = policy;
        other.setHorizontalStretch(policy.horizontalStretch() == 0 ? 1 : 0);
        w->setSizePolicy(other);
        w->setSizePolicy(policy);
        if (QLayout* layout = w->layout()) layout->invalidate();
    }
    if (QLayout* layout = window->layout()) layout->invalidate();
}

} // namespace

QSize windowSizeForGrid(QWidget* window, QWidget* grid, const QSize& gridSize)
{
    QLayout* layout = window->layout();
    if (!layout) return gridSize;
    const QSize least = grid->minimumSize();
    grid->setMinimumSize(gridSize);
    renewLayouts(window, grid);
    const QSize size = layout->totalMinimumSize();
    grid->setMinimumSize(least);
    renewLayouts(window, grid);
    return size;
}

void fitWindowToGrid(QWidget* window, QWidget* grid, const QSize& gridSize)
{
    if (window->isMaximized()) return;
    QSize size = windowSizeForGrid(window, grid, gridSize);
    if (window->isVisible()) size = size.expandedTo(window->size());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    // The frame around the window, once it has been shown; a title bar's worth before.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isEmpty()) frame = QSize(8, 32);
    if (free.isValid()) size = size.boundedTo(free.size() - frame);
    if (size == window->size()) return;
    window->resize(size);
    if (!window->isVisible() || !free.isValid()) return; // the dialog centres itself when shown
    // A window grown while shown is moved back onto the screen where it went over its edge.
    QRect outer = window->frameGeometry();
    outer.moveRight(std::min(outer.right(), free.right()));
    outer.moveBottom(std::min(outer.bottom(), free.bottom()));
    outer.moveLeft(std::max(outer.left(), free.left()));
    outer.moveTop(std::max(outer.top(), free.top()));
    window->move(outer.topLeft());
}

} // namespace ui
