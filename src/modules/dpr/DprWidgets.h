#pragma once

// Small pieces the report screens are built from: bordered fields, the two
// button styles, labels and rules.

#include "ui/kit/Kit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <functional>

class QFrame;

namespace orvane::dpr {

// Where the documents uploaded with a report are kept on the server.
inline const QString kDprUploadFolder = QStringLiteral("images/drp-upload");

// A read-only field in a grey bordered box (45 high) with an optional icon
// at its right (a calendar); a click anywhere on it emits clicked().
class TapField : public QLineEdit {
    Q_OBJECT
public:
    explicit TapField(const QString &hint, const QString &iconName = {}, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_pressed = false;
};

// A one-line text field in the grey bordered box, 45 high.
QLineEdit *boxedLine(const QString &hint, QWidget *parent);
// Its look (a field that looks locked adds its own fill after it).
ui::Look boxedLineLook();
// A text field of up to three lines in the grey bordered box, 76 high.
QPlainTextEdit *boxedText(const QString &hint, QWidget *parent, int height = 76);

// Black button with a white caption / white button with a black border.
QPushButton *blackButton(const QString &text, QWidget *parent, int height = 40);
QPushButton *whiteButton(const QString &text, QWidget *parent, int height = 40);

ui::AppText *label(const QString &text, qreal size, QWidget *parent, int weight = 400, const QColor &color = Qt::black);
// Centres a label's text in its box.
void centre(ui::AppText *text);
QFrame *rule(QWidget *parent, const QColor &color = ui::Theme::color(ui::Role::SoftOutline), bool vertical = false);

// The bottom bar of black buttons side by side, each an equal share.
QWidget *buttonBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent, int height = 40);

} // namespace orvane::dpr
