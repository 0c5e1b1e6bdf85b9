#pragma once

// Small pieces the account screens share: the captioned panel of the hub's
// card sections (the black header is ui::HeaderBar).

#include "ui/HeaderBar.h"

#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

// The black button of the account dialogs ("Close", "YES", "NO"): 40 high,
// small corners, caption 15.
QPushButton *dialogButton(const QString &caption, QWidget *parent, std::function<void()> onTap);

// Makes the module's pictures (bank, shield) available; safe to call often.
void ensureAccountIcons();

// A rounded panel with its caption on a tab over the top-left edge; the
// content goes into body().
class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    CaptionPanel(const QString &caption, QWidget *parent = nullptr);
    QWidget *body() const { return m_body; }
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_caption;
    QWidget *m_body;
};

} // namespace orvane::accounts
