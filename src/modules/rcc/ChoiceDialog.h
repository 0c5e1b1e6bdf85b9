#pragma once

// The list dialogs of the RCC screens ("PRINT DRAWINGS", "SELECT TOWER",
// "SET REPORTING TO"): a black title bar, a scrolling list of lines with a
// green check or a grey circle, and black buttons. Opened non-blocking over
// the window; a tap outside the card closes it when allowed.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QVBoxLayout;
class QScrollArea;

namespace orvane::rcc {

class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QStringList lines;
        QList<bool> marks;
        QStringList buttons;
        bool closeOnOutsideTap = true;
        QSize listSize = QSize(400, 240);
    };
    // A tap on line i: returns the line's new mark (tower choice: may close the dialog).
    using OnLine = std::function<bool(ChoiceDialog *dialog, int line)>;
    // A button: the dialog closes after the callback.
    using OnButton = std::function<void(const QString &caption)>;

    static ChoiceDialog *open(QWidget *context, const Options &options, OnLine onLine, OnButton onButton);

    QString title() const { return m_options.title; }
    QStringList lines() const { return m_options.lines; }
    QList<bool> marks() const { return m_options.marks; }
    bool press(const QString &caption);
    bool tapLine(int line);
    void finish();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void reject() override;

private:
    ChoiceDialog(QWidget *window, const Options &options, OnLine onLine, OnButton onButton);
    void buildLines();

    Options m_options;
    OnLine m_onLine;
    OnButton m_onButton;
    QWidget *m_card = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    bool m_done = false;
};

} // namespace orvane::rcc
