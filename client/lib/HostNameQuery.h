#pragma once

#include <QString>
#include <cstddef>
#include <functional>

namespace LibVodav19Detail {

// gethostname() or a stand-in: fills the buffer, returns 0 on success.
using HostNameQuery = std::function<int(char* buffer, std::size_t size)>;

// Reads the host name through the query: the bytes up to the first zero byte (or the whole
// buffer), in the local 8-bit encoding; empty when the query fails.
QString HostNameFrom(const HostNameQuery& query);

} // namespace LibVodav19Detail
