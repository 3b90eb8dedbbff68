#pragma once

#include <QString>

// How an exchange's address is formed from the base address setting.

// Raises ERESTError for a scheme mistyped, not a host name: an address that begins with "http" or
// "https" (any case) followed by ":" or "/" but not by "://" ("https:/host", "https//host"), and an
// address without "://" whose host (what stands before the first "/", "?", "#" or "\\", after
// its last "@" and before a ":") is "http" or "https", any case, with or without one final "."
// ("https", "https.//host", "user@http/x").
void RefuseMistypedScheme(const QString& baseAddress);

// Blanks around the setting and one trailing "/" are ignored; no scheme means http. Raises
// ERESTError for a mistyped scheme (RefuseMistypedScheme).
QString NormaliseBaseAddress(const QString& baseAddress);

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
