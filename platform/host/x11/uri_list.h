// The list of URIs a drag source offers (text/uri-list): which of them are files here.
#pragma once

#include <string>
#include <vector>

namespace host {

// The local paths among the URIs of a text/uri-list: file: URIs with no host, "localhost"
// or hostName, percent-escapes decoded. Comment lines (#) and other schemes (a web link)
// give nothing, nor does a path with an escaped NUL or one that is not absolute, nor a
// line that holds a NUL (NULs that end the whole list are a terminator).
std::vector<std::string> LocalFilesOf(const std::string& uriList, const std::string& hostName);

}  // namespace host
