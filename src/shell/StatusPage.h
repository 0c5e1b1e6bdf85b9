#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace orvane::shell {

// A plain page with one centred column that scrolls when the window is too small.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    explicit StatusPage(QColor background = Qt::white, QWidget *parent = nullptr);

protected:
    QLabel *addLogo(int size);
    void addItem(QWidget *w, int spacingBefore = 0);
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};

} // namespace orvane::shell
