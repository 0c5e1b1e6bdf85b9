#pragma once

#include <QTimer>
#include <QWidget>

namespace orvane::shell {

// The looping pictures of the status pages, drawn by us.
class StatusAnimation : public QWidget {
    Q_OBJECT
public:
    enum Kind {
        // A cloud whose signal keeps dropping: the service cannot be reached
        // now. The no-connection page and the maintenance page show the same one.
        Unreachable,
        Upgrade, // a rocket lifting off
    };
    StatusAnimation(Kind kind, QSize size, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }
    // The size it was made with; the page may show it smaller (StatusPage).
    QSize fullSize() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void drawUnreachable(QPainter &p, qreal t);
    void drawUpgrade(QPainter &p, qreal t);

    Kind m_kind;
    QSize m_hint;
    QTimer m_timer;
    qint64 m_started;
};

} // namespace orvane::shell
