#pragma once

#include "shell/StatusPage.h"

namespace orvane::shell {

// The service is under maintenance; stays until the next start.
class UnderMaintainence : public StatusPage {
    Q_OBJECT
public:
    explicit UnderMaintainence(QWidget *parent = nullptr);
    static QString message();
};

} // namespace orvane::shell
