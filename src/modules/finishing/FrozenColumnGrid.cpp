#include "modules/finishing/FrozenColumnGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvane::finishing {

FrozenColumnGrid::FrozenColumnGrid(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_frozen = new QWidget(this);
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozenLayout = new QVBoxLayout(m_frozen);
    m_frozenLayout->setContentsMargins(0, 0, 0, 0);
    m_frozenLayout->setSpacing(0);
    m_frozenGap = new QWidget(m_frozen);
    m_frozenLayout->addWidget(m_frozenGap);
    m_frozenLayout->addStretch(1);
    row->addWidget(m_frozen, 0, Qt::AlignTop);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("gridScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body = new QWidget(m_scroll);
    m_grid = new QGridLayout(m_body);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setSizeConstraint(QLayout::SetMinimumSize);
    m_scroll->setWidget(m_body);
    // The grid shows what lies under it (the card's own background).
    m_scroll->viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);
    row->addWidget(m_scroll, 1, Qt::AlignTop);
    m_scroll->installEventFilter(this);
    updateHeights();
}

void FrozenColumnGrid::addLine(QWidget *frozen, const QList<QWidget *> &cells, int height, const QList<int> &spans)
{
    if (!frozen) {
        frozen = new QWidget(m_frozen);
        frozen->setFixedWidth(m_frozenWidth);
    }
    frozen->setParent(m_frozen);
    frozen->setFixedHeight(height);
    m_frozenLayout->insertWidget(m_lines, frozen);
    int column = 0;
    for (int c = 0; c < cells.size(); ++c) {
        QWidget *cell = cells.at(c);
        const int span = std::max(1, spans.value(c, 1));
        cell->setParent(m_body);
        cell->setFixedHeight(height);
        m_grid->addWidget(cell, m_lines, column, 1, span, Qt::AlignLeft | Qt::AlignTop);
        column += span;
    }
    // A line without scrolling cells still takes its height in the grid.
    m_grid->setRowMinimumHeight(m_lines, height);
    // Height left over (room for the scroll bar) goes below the last line.
    m_grid->setRowStretch(m_lines, 0);
    m_grid->setRowStretch(m_lines + 1, 1);
    // The cells keep their widths; what is left of the width stays empty at the right.
    if (column > m_columns) {
        m_grid->setColumnStretch(m_columns, 0);
        m_columns = column;
        m_grid->setColumnStretch(m_columns, 1);
    }
    ++m_lines;
    m_height += height;
    updateHeights();
}

void FrozenColumnGrid::setTrailing(QWidget *trailing)
{
    delete m_trailing;
    m_trailing = trailing;
    if (trailing) {
        trailing->setParent(this);
        static_cast<QHBoxLayout *>(layout())->addWidget(trailing);
    }
}

void FrozenColumnGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    updateHeights();
}

bool FrozenColumnGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        updateHeights();
    return QWidget::eventFilter(watched, event);
}

void FrozenColumnGrid::updateHeights()
{
    // The sideways scroll bar gets its own strip below the lines, and the
    // frozen column an empty strip of the same height, so nothing is covered.
    const bool wider = m_scroll->width() > 0 && m_body->minimumSizeHint().width() > m_scroll->width();
    const int bar = wider ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0;
    m_scroll->setFixedHeight(m_height + bar);
    m_frozenGap->setFixedHeight(bar);
    m_frozen->setFixedHeight(m_height + bar);
}

} // namespace orvane::finishing
