#pragma once

// The page every SOP screen is: white, the black title bar ("PROJECT - TOWER")
// with its back arrow, the screen's content in body(); and the small pieces
// the SOP tables are made of.

#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::sop {

class SopPage : public QWidget {
    Q_OBJECT
public:
    SopPage(const QString &objectName, const QString &projectName, const QString &towerName, QWidget *parent = nullptr);
    ui::TitleBar *titleBar() const { return m_bar; }
    QVBoxLayout *body() const { return m_body; }
    void close();
    // A text action at the right of the bar (white text in a white outline).
    QToolButton *addTextAction(const QString &text);

private:
    ui::TitleBar *m_bar;
    QVBoxLayout *m_body;
};

ui::AppText *sopText(const QString &text, QWidget *parent, qreal size = 15, int weight = 400,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor &color = Qt::black);
QFrame *sopRule(QWidget *parent, const QColor &color = ui::Theme::color(ui::Role::SoftOutline));
QPushButton *sopBlackBar(const QString &text, QWidget *parent);
// A small bordered button ("View Pdf", "View", "Upload").
QPushButton *sopButton(const QString &text, QWidget *parent);
// The same button in a list of rows: its look comes from the list, styled
// once with styleSopListButtons() on the list's viewport (a style sheet on
// every row's button costs each new row a style of its own).
QPushButton *sopListButton(const QString &text, QWidget *parent);
void styleSopListButtons(QWidget *list);
// A row of three equal cells.
QWidget *sopTableRow(const QList<QWidget *> &cells, QWidget *parent, bool header);

} // namespace orvane::sop
