#pragma once

#include <QLocale>
#include <QString>

#include <string>

// The registry's base path, as the stand-in serves it and the built-in address names it.
inline const std::string RegistryBasePath = "/datasnap/rest/ZuravOrevaror";

// A doctor's registry account; the accent and the colon in the password are what basic auth
// must carry through unchanged.
inline const QString RegistryUser = QStringLiteral("médica");
inline const QString RegistryPassword = QStringLiteral("s3nh@:forte");

// A CPF whose check digits are right.
inline const QString ValidCpf = QStringLiteral("529.982.247-25");

// The doctors work under the Brazilian locale: dates as dd/mm/yyyy, a decimal comma.
inline void PinBrazilianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
