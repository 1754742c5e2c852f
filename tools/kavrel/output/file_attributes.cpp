#include "output/file_attributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>

namespace kavrel::tool {

bool CopyAttributes(const std::string& from, const std::string& to) {
  return perm_copy_file(from.c_str(), to.c_str(), nullptr) == 0 &&
         attr_copy_file(from.c_str(), to.c_str(), nullptr, nullptr) == 0;
}

}  // namespace kavrel::tool
