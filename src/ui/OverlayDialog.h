#pragma once

#include "ui/FocusOrder.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QSize>

class QAbstractButton;
class QTimer;

namespace orvane::ui {

// A live picture of a window, for what is drawn over it: taken again shortly
// after anything in that window repaints, so a list that loads beneath a
// dialog shows loaded in the picture too. It needs no compositing manager: the
// picture is painted, never seen through a translucent window.
class WindowPicture : public QObject {
    Q_OBJECT
public:
    explicit WindowPicture(QObject *parent = nullptr);
    // The window to follow (nothing: no picture).
    void follow(QWidget *window);
    void stop();
    QPixmap picture() const { return m_picture; }
    // Takes the picture now.
    void refresh();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPixmap m_picture;
    QTimer *m_again = nullptr;
    bool m_taking = false;
    bool m_watching = false;
};

// A modal dialog laid over its whole window: frameless, the window's own
// picture painted dimmed behind a card, following the window when it moves or
// is resized. A press beside the card goes to outsideTapped(), and so does
// Escape; what that does (nothing, close, finish with no choice) is the
// dialog's own rule. The card takes the keyboard focus when the dialog opens.
//
// A dialog belongs to the widget that opened it (its context): when that
// widget is destroyed, or its page leaves the navigator, the dialog closes at
// once without running any of its callbacks or sending any signal, so no
// answer ever reaches a page that has gone. A dialog opened from within
// another dialog belongs to that dialog's opener. Every card-over-the-screen
// dialog of the client builds on this one.
//
// The keyboard: the dialog takes the focus when it opens (the field it
// chose, else its first typing field, else its default button or its first
// one, else its card) and gives it back to where it was when it closes: to
// the same record's control in a recycled list (the list itself when the row
// has gone), or to what stands in the place of a control rebuilt or hidden
// meanwhile, so the next Tab goes on from there. A dialog with one obvious action names it
// (setConfirmButton): Enter runs it wherever the focus is in the dialog,
// unless the focus is on another button (Enter presses that one) or in a
// text of several lines.
//
// To assistive technology the dialog is named by its title (its card's first
// text) with its message as its description, unless it names itself.
//
// A dialog shows only while its page is the page on top: when another page
// is pushed over it (a notification, a second start) it hides, keeping what
// was typed in it, and shows again once its page is on top again; one opened
// while its page is covered waits the same way. It never acts on a page that
// is not its own.
class OverlayDialog : public QDialog {
    Q_OBJECT
public:
    // `context` is the widget that opens the dialog; the dialog covers its
    // window (without one it stands alone at `standAloneSize`).
    explicit OverlayDialog(QWidget *context, QSize standAloneSize = QSize(800, 600));

    // The widget the dialog belongs to (null once it has gone, or when none was given).
    QWidget *opener() const { return m_opener; }
    // The opener went while the dialog was open: it has closed for good.
    bool abandoned() const { return m_abandoned; }
    // The widget a dialog opened from `context` belongs to.
    static QWidget *ownerFor(QWidget *context);
    // The picture of the window behind, undimmed (tests, screenshots).
    QPixmap windowPicture() const { return m_picture ? m_picture->picture() : QPixmap(); }
    // Open, but hidden while another page stands over its page.
    bool waitingForItsPage() const { return m_waiting; }

    void setVisible(bool visible) override;

protected:
    // The card a press must miss to count as a tap outside.
    void setCard(QWidget *card) { m_overlayCard = card; }
    // The one obvious action, run by Enter.
    void setConfirmButton(QAbstractButton *button);
    QAbstractButton *confirmButton() const;
    QWidget *overlayCard() const { return m_overlayCard; }
    // The room a card may take: the window the dialog covers, less a margin
    // (the window itself is kept on its screen); the screen's available area
    // for a dialog standing alone. A card never grows past it: its rows
    // scroll instead.
    QSize cardRoom() const;
    // How dark the window behind shows (alpha of black, 0-255).
    void setScrimAlpha(int alpha);
    int scrimAlpha() const { return m_scrimAlpha; }

    // A tap beside the card.
    virtual void outsideTapped() {}
    // Escape: what a tap beside the card does, unless the dialog says otherwise.
    virtual void escapePressed() { outsideTapped(); }
    // After the dialog followed its window (to re-place a card sized by the window).
    virtual void windowChanged() {}
    // The opener has gone: forget every callback (the dialog is closing).
    virtual void dropCallbacks() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *e) override;

private:
    void openerGone();
    // What Enter runs (the confirm button, a default one), else the card's first button.
    QAbstractButton *defaultButton() const;
    void nameForAssistiveTechnology();
    void focusCard();
    void giveFocusBack();
    // The navigator's page of the opener (null: it stands on none).
    QWidget *page();
    bool pageOnTop();
    void followPages();
    // Shown again over its page: on top of its window, with the keys.
    void comeForward();
    // Hidden while another page stands over its page: the window has the keys.
    void handKeysToWindow();

    QPointer<QWidget> m_overlayCard;
    QPointer<QAbstractButton> m_confirm;
    QPointer<QWidget> m_focusBefore; // where the focus was when the dialog opened
    FocusOrder::Place m_focusPlace;  // and where that stood (its record's row, its place in the Tab order)
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_page;
    bool m_waiting = false;
    WindowPicture *m_picture = nullptr;
    int m_scrimAlpha = 150;
    bool m_abandoned = false;
};

} // namespace orvane::ui
