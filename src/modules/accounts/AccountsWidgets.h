#pragma once

// Small pieces the account screens share: the captioned panel of the hub's
// card sections (the black header is ui::HeaderBar).

#include "ui/HeaderBar.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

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
