#pragma once

// A control's look written in the theme's roles and metrics. The kit and the
// screens describe what a control looks like here; the style sheet text the
// style reads is built from it, so a colour is always a role of ui::Theme and
// no screen writes a style sheet or a colour of its own.
//
//     ui::setLook(button, ui::Look(QStringLiteral("QPushButton"))
//                             .fill(Role::Primary).ink(Role::OnPrimary).noBorder().radius(6)
//                             .on(QStringLiteral(":disabled"), ui::Look().fill(Role::PrimaryDisabled)));
//     ui::setLook(error, ui::Look().ink(Role::Danger).font(Theme::Size::Small));
//
// A look without a selector applies to the widget and everything it holds
// (as a style sheet without a selector does); give a selector ("QLabel",
// "#card") to narrow it. Declarations keep the order they are given in, so a
// later one overrides an earlier one as in a style sheet.

#include "ui/Theme.h"

#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

class QWidget;

namespace orvane::ui {

class Look {
public:
    Look() = default;
    explicit Look(const QString &selector) : m_selector(selector) {}

    // Colours.
    Look &ink(Role role) { return set(QStringLiteral("color"), role); }
    Look &ink(const QColor &dataColor) { return setColor(QStringLiteral("color"), dataColor); }
    Look &fill(Role role) { return set(QStringLiteral("background"), role); }
    Look &fill(const QColor &dataColor) { return setColor(QStringLiteral("background"), dataColor); }
    Look &clear() { return set(QStringLiteral("background"), QStringLiteral("transparent")); }
    // Borders: `side` is "top", "bottom", "left" or "right".
    Look &border(qreal px, Role role, const QString &style = QStringLiteral("solid"));
    Look &border(const QString &side, qreal px, Role role, const QString &style = QStringLiteral("solid"));
    Look &border(qreal px, const QColor &dataColor);
    Look &noBorder() { return set(QStringLiteral("border"), QStringLiteral("none")); }
    Look &borderColor(Role role) { return set(QStringLiteral("border-color"), role); }
    // Metrics, in pixels.
    Look &radius(qreal px) { return set(QStringLiteral("border-radius"), pixels(px)); }
    Look &padding(int all) { return set(QStringLiteral("padding"), pixels(all)); }
    Look &padding(int vertical, int horizontal);
    Look &padding(int top, int right, int bottom, int left);
    Look &margin(int all) { return set(QStringLiteral("margin"), pixels(all)); }
    Look &margin(int vertical, int horizontal);
    // Text: size in pixels (the type scale: Theme::Size) and weight (Theme::Weight; -1: as it is).
    Look &font(qreal px, int weight = -1);
    Look &weight(int weight) { return set(QStringLiteral("font-weight"), QString::number(weight)); }
    // Any other property, with a value that is no colour (sizes, alignment, outline: 0).
    Look &set(const QString &property, const QString &value);
    // Any other colour property (selection-background-color, border-bottom-color...).
    Look &set(const QString &property, Role role) { return set(property, Theme::css(role)); }
    // The look of a state or a part of the same control: ":hover", ":disabled",
    // ":checked", "::indicator", "::chunk", or a descendant: " QLabel".
    Look &on(const QString &state, const Look &look);

    bool isEmpty() const { return m_decls.isEmpty() && m_states.isEmpty(); }
    // The style sheet text this look stands for.
    QString css() const;

    static QString pixels(qreal px);

private:
    Look &setColor(const QString &property, const QColor &c) { return set(property, Theme::css(c)); }
    QString block() const;
    QString m_selector;
    QList<QPair<QString, QString>> m_decls;
    QList<QPair<QString, Look>> m_states;
};

// Gives `widget` the look (replacing the one it had); an empty look takes it away.
void setLook(QWidget *widget, const Look &look);
// Several rules at once ("#card" and "#card QLabel").
void setLook(QWidget *widget, std::initializer_list<Look> looks);
void setLook(QWidget *widget, const QList<Look> &looks);
// Kit code only: a style sheet written with the theme's roles (@primary,
// @mutedInk) for a control the kit draws. Screens use a Look or a kit control.
void setThemedStyle(QWidget *widget, const QString &qssWithRoles);
// The text setLook gives a widget (kit code that composes looks).
QString lookText(const QList<Look> &looks);

} // namespace orvane::ui
