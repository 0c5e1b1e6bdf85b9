#pragma once

// Small pieces the account screens share: the black header with text actions
// and the captioned panel of the hub's card sections.

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::accounts {

// Makes the module's pictures (bank, shield) available; safe to call often.
void ensureAccountIcons();

// A black bar: a white back arrow at the left (optional), the title centred
// in white, text buttons outlined in white at the right.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    HeaderBar(const QString &title, bool back, QWidget *parent = nullptr);
    QPushButton *addTextAction(const QString &caption);
    QToolButton *addIconAction(const QString &iconName, const QString &tooltip);
    QToolButton *backButton() const { return m_back; }
    QString title() const;

Q_SIGNALS:
    void backClicked();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QToolButton *m_back = nullptr;
    ui::AppText *m_title = nullptr;
    QHBoxLayout *m_actions = nullptr;
};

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
