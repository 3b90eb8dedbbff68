#pragma once

#include "model/TDateTime.h"

#include <optional>
#include <string>
#include <string_view>

// The documents' date-time text: "yyyy-mm-ddThh:mm:ss.zzzZ", the stored calendar fields as they
// are, with no time-zone conversion on either side.
namespace Iso8601 {

void Append(std::string& out, const TDateTime& value);

// Reads the extended ISO 8601 forms "yyyy-mm-dd" and "yyyy-mm-ddThh:mm[:ss[.f...]]", optionally
// followed by "Z" (read as written) or an offset "+hh:mm", "+hhmm", "+hh" (moved to UTC, the
// clock the documents carry). Digits past the millisecond are dropped. Nothing else is taken.
std::optional<TDateTime> Parse(std::string_view text);

} // namespace Iso8601
