#pragma once

#include "ui/Theme.h"
#include "shell/StatusPage.h"

namespace orvane::shell {

// The server check could not be made at all: the product name and why.
// White text on a dark page, so it can be read.
class ApiFailWid : public StatusPage {
    Q_OBJECT
public:
    explicit ApiFailWid(const QString &error, QWidget *parent = nullptr);
    QString error() const { return m_error; }
    static QColor background() { return ui::Theme::color(ui::Role::FailurePage); }

private:
    QString m_error;
};

} // namespace orvane::shell
