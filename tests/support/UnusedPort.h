#pragma once

#include "support/TestConstants.h"

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

// A port on 127.0.0.1 where nothing listens: taken from the system, then given back.
inline quint16 UnusedLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A registry base address on this machine that nobody answers.
inline QString UnreachableRegistryAddress()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(UnusedLocalPort()) +
           QString::fromStdString(RegistryBasePath);
}
