#pragma once

// HTTP for the program, on QNetworkAccessManager. Part of the network library.

#include "net/NetLibrary.h"

class QNetworkAccessManager;

namespace orvane::net {

class QtHttpClient : public HttpClient {
public:
    explicit QtHttpClient(QObject *parent);
    QObject *object() override;
    HttpTransfer *send(const HttpCall &call, QObject *context, HttpEvents events) override;

private:
    QNetworkAccessManager *m_manager;
};

} // namespace orvane::net
