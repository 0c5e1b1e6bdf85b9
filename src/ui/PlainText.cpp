#include "ui/PlainText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QWidget>

namespace orvane::ui {

namespace {

// Set on a label the guard made plain (its maker left it at Qt::AutoText).
constexpr char kGuarded[] = "plainTextGuarded";

class PlainTextGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::Polish)
            return false;
        auto *label = qobject_cast<QLabel *>(obj);
        // QToolTip's own label takes what plainToolTip() hands it.
        if (!label || label->textFormat() != Qt::AutoText || label->inherits("QTipLabel"))
            return false;
        label->setTextFormat(Qt::PlainText);
        label->setProperty(kGuarded, true);
        return false;
    }
};

} // namespace

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *makePlain(QLabel *label)
{
    if (label)
        label->setTextFormat(Qt::PlainText);
    return label;
}

QString plainToolTip(const QString &text)
{
    // QToolTip reads a text as markup when Qt::mightBeRichText says so; only
    // then is anything to be escaped (an ordinary tooltip stays as it was).
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void setPlainToolTip(QWidget *widget, const QString &text)
{
    if (widget)
        widget->setToolTip(plainToolTip(text));
}

QString plainCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QLabel *richLabel(const QString &markup, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(markup);
    return label;
}

void installPlainTextGuard(QApplication &app)
{
    static QPointer<PlainTextGuard> guard;
    if (guard)
        return;
    guard = new PlainTextGuard(&app);
    app.installEventFilter(guard);
}

bool madePlainByGuard(const QLabel *label) { return label && label->property(kGuarded).toBool(); }

} // namespace orvane::ui
