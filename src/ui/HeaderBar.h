#pragma once

// The black bar over the account and payment pages: a white back arrow at the
// left (optional), the title centred in white, text or picture buttons at the
// right.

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
    AppText *m_title = nullptr;
    QHBoxLayout *m_actions = nullptr;
};

} // namespace orvane::ui
