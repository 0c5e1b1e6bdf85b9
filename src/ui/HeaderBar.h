#pragma once

// The black bar over the account and payment pages and, as ViewerTitleBar,
// over the full-window viewers: a white back arrow at the left (optional),
// the title centred in white, text or picture buttons at the right.
//
// Its Look says how the parts share the bar (even sides, sides as wide as
// they need, sides of one width, or sides matched to the wider), the title's
// size, weight, alignment and whether it wraps (the bar then grows with it).
// A screen whose back control is of another kind hands its own to setBack:
//
//     auto *bar = new ui::HeaderBar(title, false, look, this);
//     bar->setBack(ui::HeaderBar::plainBack(icon, 24, bar));
//     connect(bar, &ui::HeaderBar::backClicked, this, &Screen::goBack);

#include "ui/Theme.h"

#include <QIcon>
#include <QMargins>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvane::ui {

class AppText;

class HeaderBar : public QWidget {
    Q_OBJECT
public:
    // Where the parts sit: the pages' bar by default; the viewers' bar keeps
    // closer to the right edge, with its actions closer together and a wider title.
    struct Look {
        QMargins margins{8, 0, 12, 0};
        int actionSpacing = 10;
        int titleStretch = 2; // the title's share of the width, against 1 for each side
        // How the back side and the actions' side share the width with the title.
        enum class Sides {
            Shared,  // one part each against the title's titleStretch
            Fitted,  // each as wide as it needs, the title takes the rest (the actions follow it)
            Fixed,   // both sideWidth wide
            Matched, // both as wide as the wider (at least sideWidth): the title stays centred
        };
        Sides sides = Sides::Shared;
        int sideWidth = 0;
        int spacing = 4;             // between the sides and the title (-1: the style's)
        int height = 56;
        bool growsWithTitle = false; // at least `height`, taller as a wrapped title needs
        qreal titlePx = 17;
        int titleWeight = 500;
        Qt::Alignment titleAlign = Qt::AlignCenter;
        bool titleWraps = false;     // more lines instead of an ellipsis
        // The title a plain label (placed on whole pixels, cut where it ends)
        // instead of the kit's text: titleText() is then none, titleLabel() it.
        bool plainTitle = false;
    };

    HeaderBar(const QString &title, bool back, QWidget *parent = nullptr);
    HeaderBar(const QString &title, bool back, const Look &look, QWidget *parent = nullptr);
    // A bordered white text button at the right (in call order).
    QPushButton *addTextAction(const QString &caption);
    // A white picture button at the right (in call order).
    QToolButton *addIconAction(const QString &iconName, const QString &tooltip, int iconSize = 22);
    // A control of the caller's at the right.
    void addWidget(QWidget *widget);
    QToolButton *backButton() const { return m_back; }
    // The back control, of whichever kind (none: nullptr).
    QAbstractButton *backControl() const { return m_backControl; }
    // Puts a back control of the caller's at the left (made with the bar as
    // its parent, before the actions, so that Tab reaches it first); its
    // clicks are backClicked. It replaces the back control the bar had.
    void setBack(QAbstractButton *back);
    // A back control of nothing but its icon (the style's size around it).
    static QToolButton *plainBack(const QIcon &icon, int iconSize, QWidget *bar);
    // A round back push button of `size` with `hover` under the pointer.
    static QPushButton *roundBack(const QIcon &icon, int iconSize, int size, Role hover, QWidget *bar);
    QString title() const;
    void setTitle(const QString &title);
    AppText *titleText() const { return m_title; }
    QLabel *titleLabel() const { return m_label; }

Q_SIGNALS:
    void backClicked();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void placeAction(QWidget *widget);
    void balance();
    Look m_look;
    QWidget *m_left = nullptr;
    QWidget *m_right = nullptr;
    QHBoxLayout *m_leftRow = nullptr;
    QToolButton *m_back = nullptr;
    QAbstractButton *m_backControl = nullptr;
    AppText *m_title = nullptr;
    QLabel *m_label = nullptr; // the title, of either kind
    QHBoxLayout *m_actions = nullptr;
};

} // namespace orvane::ui
