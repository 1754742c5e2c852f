#include "values/families.h"

#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"

namespace kavrel::tool {

std::vector<std::string> FamilyKeys() {
  std::vector<std::string> keys;
  for (const Family& family : catalog::Families()) {
    keys.emplace_back(family.key);
  }
  return keys;
}

const Family& FamilyNamed(const std::string& key) {
  if (const Family* family = catalog::FindFamily(key)) {
    return *family;
  }
  throw Failure("unknown family " + InQuotes(key) + DidYouMean(key, FamilyKeys()));
}

const Element& ElementNamed(const Family& family, const std::string& name, const std::string& where) {
  if (const Element* element = family.Find(name)) {
    return *element;
  }
  throw Failure(where + ": unknown element " + InQuotes(name) + " of " + family.key +
                DidYouMean(name, family.ElementNames()));
}

}  // namespace kavrel::tool
