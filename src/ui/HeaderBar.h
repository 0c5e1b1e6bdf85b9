#pragma once

// The black bar over the account and payment pages and, as ViewerTitleBar,
// over the full-window viewers: a white back arrow at the left (optional),
// the title centred in white, text or picture buttons at the right.

#include <QMargins>
#include <QString>
#include <QWidget>

class QHBoxLayout;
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
    QString title() const;
    AppText *titleText() const { return m_title; }

Q_SIGNALS:
    void backClicked();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QToolButton *m_back = nullptr;
    AppText *m_title = nullptr;
    QHBoxLayout *m_actions = nullptr;
};

} // namespace orvane::ui
