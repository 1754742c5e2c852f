// What a replaced file keeps besides its owner, group and mode: its access control list and
// its extended attributes, copied as coreutils' cp --preserve=all copies them (libacl's
// perm_copy_file and libattr's attr_copy_file, which leave out what /etc/xattr.conf says no
// copy may carry). Without the ACL a file whose group may only read would come back with
// the ACL's mask as its group's permissions, write included.
#pragma once

#include <string>

namespace kavrel::tool {

// Gives the file `to` the ACL and extended attributes of the file `from`; false with errno
// set when one cannot be set.
bool CopyAttributes(const std::string& from, const std::string& to);

}  // namespace kavrel::tool
