#include "output/file_attributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/xattr.h>

namespace kavrel::tool {

bool CopyAttributes(const std::string& from, const std::string& to) {
  // A file without extended attributes has no ACL either: its mode says all.
  if (listxattr(from.c_str(), nullptr, 0) == 0) {
    return true;
  }
  return perm_copy_file(from.c_str(), to.c_str(), nullptr) == 0 &&
         attr_copy_file(from.c_str(), to.c_str(), nullptr, nullptr) == 0;
}

}  // namespace kavrel::tool
