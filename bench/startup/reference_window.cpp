// The yardstick of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the application's size. Prints one line once painted.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent *e) override
    {
        QWidget::paintEvent(e);
        if (!m_reported) {
            m_reported = true;
            QTimer::singleShot(0, [] {
                std::fputs("reference: first page painted\n", stdout);
                std::fflush(stdout);
            });
        }
    }

private:
    bool m_reported = false;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Window w;
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Hello"), &w), 0, Qt::AlignCenter);
    w.setWindowTitle(QStringLiteral("reference"));
    w.resize(1000, 650);
    w.setMinimumSize(1100, 650);
    w.show();
    return app.exec();
}
