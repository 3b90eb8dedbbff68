#pragma once

#include <QString>

// The text of a registry GET answer made ready for the JSON reader: characters up to U+0020
// trimmed at both ends, then every {"result":[[ and every ]]} removed, letters compared without
// regard to case. The wrapper texts are removed wherever they stand, also inside values.
QString UnwrapAnswer(const QString& content);
