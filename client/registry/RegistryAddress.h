#pragma once

#include <QString>

// How an exchange's address is formed from the base address setting.

// The base address as the exchanges send it: blanks around the setting and one trailing "/"
// dropped, and "http://" in front when the setting writes no scheme ("://"). Raises ERESTError
// for a setting that cannot go out as an http(s) address with a host ("https://" included), and
// for a mistyped scheme: a setting without "://" whose host or user name, as Qt's URL handling
// reads it (full-width letters, soft hyphens and ideographic full stops mapped as in international
// names), is "http" or "https", any case, with or without one final "." ("https//host",
// "https:/host", "https", "ｈｔｔｐｓ.//host", "https:medico@host").
QString NormaliseBaseAddress(const QString& baseAddress);

// NormaliseBaseAddress's checks alone.
void CheckBaseAddress(const QString& baseAddress);

// One path segment: trailing blanks dropped, every byte outside A-Z a-z 0-9 - . _ ~ of the UTF-8
// form written as %XX (upper-case hex), so "/" travels as %2F and never splits the path.
QString EncodePathSegment(const QString& text);

// Base address + fixed path (which begins with "/").
QString RegistryAddress(const QString& baseAddress, const QString& fixedPath);

// Base address + fixed path + text as one segment. When nothing is left of the text, the fixed
// path's final "/" is dropped instead ("/Medico/" + "  " gives ".../Medico"). Raises ERESTError
// for a text that is "." or "..".
QString RegistryAddress(const QString& baseAddress, const QString& fixedPath,
                        const QString& segment);
