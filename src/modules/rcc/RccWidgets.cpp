#include "modules/rcc/RccWidgets.h"

#include "ui/kit/Kit.h"


namespace orvane::rcc {

QPushButton *blackButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("rccBlack"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *markLabel(art::Mark mark, int size, QWidget *parent, const QColor &tint)
{
    auto *l = new QLabel(parent);
    l->setPixmap(art::markPixmap(mark, size, tint));
    l->setFixedSize(size, size);
    return l;
}

QString rccStyleSheet()
{
    const QString family = ui::appFontFamily();
    return ui::structureCardStyleSheet()
           + QStringLiteral(
               "QPushButton#rccBlack{background:#000;color:#fff;border:none;border-radius:6px;padding:7px 16px;"
               "font-family:'%1';font-size:14px;font-weight:700;}"
               "QPushButton#rccBlack:disabled{background:#777;}"
               "#slabCard{background:#fff;border:1px solid #e3e3e3;border-radius:10px;}"
               "#slabCard[expanded=\"true\"]{background:#eeeeee;}"
               "QLineEdit#reportedToField,QPlainTextEdit#remarksField{background:#fff;border:1px solid #9e9e9e;"
               "border-radius:5px;padding:6px 10px;font-family:'%1';font-size:14px;color:#000;}"
               "QLineEdit#reportedToField{min-height:28px;}"
               "QLineEdit#reportedToField:focus,QPlainTextEdit#remarksField:focus{border:2px solid #000;}")
        .arg(family);
}

QWidget *retryPanel(QWidget *parent, QLabel **text, std::function<void()> retry)
{
    auto *panel = new QWidget(parent);
    auto *fl = new QVBoxLayout(panel);
    fl->addStretch(1);
    QLabel *reason = ui::cardLabel(QString(), 15, 500, Qt::black, panel);
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    fl->addWidget(reason);
    auto *button = blackButton(QStringLiteral("RETRY"), panel);
    QObject::connect(button, &QPushButton::clicked, panel, [retry] {
        if (retry)
            retry();
    });
    fl->addWidget(button, 0, Qt::AlignCenter);
    fl->addStretch(1);
    if (text)
        *text = reason;
    return panel;
}

} // namespace orvane::rcc
