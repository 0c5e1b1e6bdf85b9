/*
 * Builds style sheet text from chained calls. The property setters end in set(), which appends to
 * a list in call order, and on() stores whole nested looks; css() writes the look's own
 * declarations first and the nested ones after. Roles become colour text as a setter runs, not
 * when css() is called.
 */
#include "ui/Look.h"

#include <QWidget>

namespace orvane::ui {

QString Look::pixels(qreal px)
{
    // The 'g' format drops trailing zeros: 6.0 gives "6px" and 1.5 gives "1.5px".
    return QString::number(px, 'g', 6) + QStringLiteral("px");
}

Look &Look::set(const QString &property, const QString &value)
{
    m_decls.append({property, value});
    return *this;
}

Look &Look::border(qreal px, Role role, const QString &style)
{
    return set(QStringLiteral("border"), pixels(px) + QLatin1Char(' ') + style + QLatin1Char(' ') + Theme::css(role));
}

Look &Look::border(const QString &side, qreal px, Role role, const QString &style)
{
    return set(QStringLiteral("border-") + side,
               pixels(px) + QLatin1Char(' ') + style + QLatin1Char(' ') + Theme::css(role));
}

Look &Look::border(qreal px, const QColor &dataColor)
{
    return set(QStringLiteral("border"), pixels(px) + QStringLiteral(" solid ") + Theme::css(dataColor));
}

Look &Look::padding(int vertical, int horizontal)
{
    return set(QStringLiteral("padding"), pixels(vertical) + QLatin1Char(' ') + pixels(horizontal));
}

Look &Look::padding(int top, int right, int bottom, int left)
{
    return set(QStringLiteral("padding"), QStringLiteral("%1 %2 %3 %4")
                                              .arg(pixels(top), pixels(right), pixels(bottom), pixels(left)));
}

Look &Look::margin(int vertical, int horizontal)
{
    return set(QStringLiteral("margin"), pixels(vertical) + QLatin1Char(' ') + pixels(horizontal));
}

Look &Look::font(qreal px, int weight)
{
    set(QStringLiteral("font-size"), pixels(px));
    // A weight of zero or less writes no declaration, so the inherited weight stays.
    if (weight > 0)
        set(QStringLiteral("font-weight"), QString::number(weight));
    return *this;
}

Look &Look::on(const QString &state, const Look &look)
{
    // The look is stored as a copy, so changing the original later has no effect here.
    m_states.append({state, look});
    return *this;
}

QString Look::block() const
{
    QString s;
    for (const auto &d : m_decls)
        s += d.first + QLatin1Char(':') + d.second + QLatin1Char(';');
    return s;
}

QString Look::css() const
{
    // This form has no braces, which lookText() relies on to recognise it.
    if (m_selector.isEmpty() && m_states.isEmpty())
        return block();
    const QString sel = m_selector.isEmpty() ? QStringLiteral("*") : m_selector;
    QString s;
    if (!m_decls.isEmpty())
        s += sel + QLatin1Char('{') + block() + QLatin1Char('}');
    for (const auto &st : m_states) {
        Look inner = st.second;
        // Selectors join from the outside in: "QPushButton" with ":disabled" gives
        // "QPushButton:disabled", and a ":hover" nested inside that gives
        // "QPushButton:disabled:hover". The change is made on a copy, so css() leaves the stored
        // look alone.
        inner.m_selector = sel + st.first + inner.m_selector;
        s += inner.css();
    }
    return s;
}

QString lookText(const QList<Look> &looks)
{
    QString s;
    for (const Look &l : looks) {
        // A look without a selector is a rule for everything (as a style
        // sheet without one), written so that it can stand beside others.
        const QString css = l.css();
        // Bare text such as "padding:4px;" becomes "*{padding:4px;}", while text that already has
        // rules, or is empty, goes in unchanged.
        s += css.contains(QLatin1Char('{')) || css.isEmpty() ? css : QStringLiteral("*{") + css + QLatin1Char('}');
    }
    return s;
}

// Role names inside the text are resolved here; the setLook() functions skip this because their
// looks already hold finished values.
void setThemedStyle(QWidget *widget, const QString &qssWithRoles) { widget->setStyleSheet(Theme::resolve(qssWithRoles)); }

void setLook(QWidget *widget, const Look &look) { widget->setStyleSheet(look.css()); }

void setLook(QWidget *widget, std::initializer_list<Look> looks) { widget->setStyleSheet(lookText(QList<Look>(looks))); }

void setLook(QWidget *widget, const QList<Look> &looks) { widget->setStyleSheet(lookText(looks)); }

} // namespace orvane::ui
