// The dimension queries against their documented values (tests/documented_layout): the tests bind each
// export to its name, the values are typed once, in the documented layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "documented_layout.h"

namespace kavrel::test {

struct DimensionQuery {
  const char* name;
  std::int32_t (*query)();
};

// Every query returns the documented value of its name, and the queries and the documented
// list name the same exports. `when` goes into each failure's message.
void ExpectDocumentedDimensions(std::span<const DimensionQuery> queries, std::span<const DocDimension> documented,
                                std::string_view when);

}  // namespace kavrel::test
