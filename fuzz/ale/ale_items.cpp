/*
 * Joins the documented layout to the catalog's exports in three tables, built together on first
 * use and then handed out as read-only spans. The constructor walks the documented arrays in order
 * and looks up the exports for each row; a failed lookup throws and leaves no tables behind, so
 * the next call tries again. Settings are stored in one flat list, and each block views its own
 * stretch of it.
 */
#include "ale/ale_items.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/ale_items.h"
#include "documented_layout.h"

namespace kavrel::fuzz::ale {
namespace {

// The exports of each documented item, setting and group come from the catalog, matched by
// name; groups, item numbers, class codes and lengths come from the documented layout
// (tests/documented_layout), independently of the library's item tables.
template <class Row, class NameOf>
const Row& Named(std::span<const Row> rows, NameOf nameOf, std::string_view name) {
  for (const Row& row : rows) {
    if (nameOf(row) == name) {
      return row;
    }
  }
  // Stops the build, since an entry without its export would leave a null or wrong function to be
  // called later.
  throw std::logic_error("the catalog has no exports for the documented ALE name " + std::string(name));
}

const catalog::AleTableItem& CatalogItem(std::string_view name) {
  return Named(
      catalog::AleTableItems(), [](const catalog::AleTableItem& item) { return item.item->name; }, name);
}

const catalog::AleSettingsGroup& CatalogGroup(std::string_view name) {
  return Named(
      catalog::AleSettingsGroups(), [](const catalog::AleSettingsGroup& group) { return group.name; }, name);
}

const catalog::AleSetting& CatalogSetting(const catalog::AleSettingsGroup& group, std::string_view name) {
  return Named(
      group.settings, [](const catalog::AleSetting& setting) { return setting.row.name; }, name);
}

// The items in the documented order, which the committed inputs' choices depend on.
struct Items {
  std::vector<ElementItem> elements;
  std::vector<Setting> settings;  // in block order, group after group
  std::vector<SettingsBlock> blocks;

  Items() {
    for (std::size_t i = 0; i < kDocAleItemCount; ++i) {
      const DocAleItem& item = kDocAleItems[i];
      const catalog::AleTableItem& calls = CatalogItem(item.name);
      const std::int32_t length = item.isMessage != 0 ? -1 : static_cast<std::int32_t>(item.dataLength);
      elements.push_back({item.name, item.group, item.item, item.classCode, length, calls.append, calls.extract});
    }
    for (std::size_t g = 0; g < kDocSettingsGroupCount; ++g) {
      const DocSettingsGroup& group = kDocSettingsGroups[g];
      // Settings are looked up within their own group, so the same setting name in two groups
      // cannot pick up the other group's export.
      const catalog::AleSettingsGroup& calls = CatalogGroup(group.name);
      for (std::size_t r = 0; r < group.rowCount; ++r) {
        const DocSettingRow& row = group.rows[r];
        settings.push_back({row.name, group.group, row.item, static_cast<std::int32_t>(row.length),
                            CatalogSetting(calls, row.name).extract});
      }
    }
    // The blocks wait until settings is complete, because a later push_back could move its storage
    // and leave their spans dangling. The running start is the sum of the earlier row counts:
    // groups of 3, 4 and 2 rows would start at 0, 3 and 7.
    std::size_t first = 0;
    for (std::size_t g = 0; g < kDocSettingsGroupCount; ++g) {
      const DocSettingsGroup& group = kDocSettingsGroups[g];
      blocks.push_back({group.name, std::span<const Setting>(settings).subspan(first, group.rowCount),
                        CatalogGroup(group.name).append});
      first += group.rowCount;
    }
  }
};

const Items& All() {
  static const Items items;
  return items;
}

}  // namespace

// Settings lie back to back without padding, so the sum of their lengths is the block's size.
std::int32_t SettingsBlock::BlockBytes() const {
  std::int32_t bytes = 0;
  for (const Setting& setting : settings) {
    bytes += setting.length;
  }
  return bytes;
}

std::span<const ElementItem> ElementItems() { return All().elements; }
std::span<const SettingsBlock> SettingsBlocks() { return All().blocks; }
std::span<const Setting> AllSettings() { return All().settings; }

}  // namespace kavrel::fuzz::ale
