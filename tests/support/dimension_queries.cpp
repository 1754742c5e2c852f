/*
 * Compares the two sets of names first, then calls each query whose name is documented and checks
 * its result against the value listed there. Differing names are reported without stopping, so the
 * values of the shared names are still checked.
 */
#include "support/dimension_queries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kavrel::test {

void ExpectDocumentedDimensions(std::span<const DimensionQuery> queries, std::span<const DocDimension> documented,
                                std::string_view when) {
  std::set<std::string> bound;
  std::set<std::string> listed;
  for (const DimensionQuery& q : queries) {
    bound.insert(q.name);
  }
  for (const DocDimension& d : documented) {
    listed.insert(d.name);
  }
  EXPECT_EQ(bound, listed) << "the queries bound and the documented dimensions differ";
  for (const DocDimension& d : documented) {
    for (const DimensionQuery& q : queries) {
      if (std::string_view(q.name) == d.name) {
        EXPECT_EQ(q.query(), d.value) << d.name << " " << when;
      }
    }
  }
}

}  // namespace kavrel::test
