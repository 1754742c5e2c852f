#include "fleet/ale_drift.h"

#include <algorithm>
#include <map>
#include <optional>

#include "documents/ale_document.h"
#include "documents/ale_records.h"
#include "fleet/fleet_ale.h"
#include "formats/text_codec.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// One entry of a map: a named record and its values by place, or bytes that are no record.
struct MapRecord {
  std::string id;   // ale.AddressTableElement[3], ale.CallSettings; "" for raw bytes
  std::string key;  // what pairs a record with its planned one: the id, or the raw bytes themselves
  std::vector<std::pair<std::string, std::string>> values;
  std::size_t number = 0;  // in map order, from 1
  std::size_t offset = 0;
  std::string reason;  // raw bytes: why they are no record
  std::string raw;     // raw bytes, as a message shows them
  std::string json;    // the record's value, or its group's settings, as JSON
};

std::vector<MapRecord> RecordsOf(const Bytes& map, const std::string& name) {
  const Json dump = DumpAleBytes(map, name, true);
  const std::vector<AleEntry> entries = ReadAleEntries(map);
  std::vector<MapRecord> records;
  const Json& list = dump["Records"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    MapRecord& record = records.emplace_back();
    record.number = i + 1;
    record.offset = entries[i].offset;
    const Json& entry = list[i];
    if (entry.contains("Raw")) {
      record.reason = entry["Reason"].get<std::string>();
      record.raw = Shown(AsText(JsonTextToBytes(entry["Raw"].get<std::string>(), name)), 40);
      record.json = Json("raw bytes " + record.raw).dump(-1, ' ', true);
      record.key = "raw " + entry["Raw"].get<std::string>();
      continue;
    }
    const auto member = entry.begin();
    if (entries[i].kind == AleEntry::Kind::kElement) {
      // A record of a table or the messages holds one element, keyed by its index.
      const auto element = member.value().begin();
      record.id = std::string(kAlePathPrefix) + member.key() + "[" + element.key() + "]";
      record.values.emplace_back(record.id, element.value().dump(-1, ' ', true));
      record.json = record.values.back().second;
    } else {
      // A group's record is its whole block of settings.
      record.id = std::string(kAlePathPrefix) + member.key();
      for (const auto& [setting, value] : member.value().items()) {
        record.values.emplace_back(record.id + "." + setting, value.dump(-1, ' ', true));
      }
      record.json = member.value().dump(-1, ' ', true);
    }
    record.key = record.id;
  }
  return records;
}

// The positions (into `sequence`) of one longest increasing run, not necessarily adjacent.
std::vector<bool> InLongestIncreasing(const std::vector<std::size_t>& sequence) {
  std::vector<std::size_t> tails;  // index into sequence of the last item of each run length
  std::vector<std::size_t> previous(sequence.size(), sequence.size());
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const auto place = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                        [&](std::size_t tail, std::size_t value) { return sequence[tail] < value; });
    if (place != tails.begin()) {
      previous[i] = *(place - 1);
    }
    if (place == tails.end()) {
      tails.push_back(i);
    } else {
      *place = i;
    }
  }
  std::vector<bool> kept(sequence.size(), false);
  for (std::size_t i = tails.empty() ? sequence.size() : tails.back(); i < sequence.size(); i = previous[i]) {
    kept[i] = true;
  }
  return kept;
}

// Where raw bytes stand in their map.
std::string RawPlace(const MapRecord& record) {
  return "ale record " + std::to_string(record.number) + " at byte " + std::to_string(record.offset);
}

Difference AleDifference(const std::string& place, Change change, std::string from, std::string to) {
  Difference difference{place, nullptr, 0, nullptr, false, false, std::move(from), std::move(to), change, {}};
  return difference;
}

}  // namespace

std::vector<Difference> AleDrift(const Bytes& planned, const Bytes& found, const std::string& foundName) {
  std::vector<Difference> differences;
  if (planned == found) {
    return differences;
  }
  const std::vector<MapRecord> plan = RecordsOf(planned, "the planned ALE map");
  const std::vector<MapRecord> present = RecordsOf(found, foundName);

  // Each found record is paired with the first unpaired planned record of the same id.
  std::map<std::string, std::vector<std::size_t>> unpaired;  // key -> planned records, last first
  for (std::size_t p = plan.size(); p-- > 0;) {
    unpaired[plan[p].key].push_back(p);
  }
  std::vector<std::optional<std::size_t>> pairOf(present.size());
  std::vector<std::size_t> pairedPlan;  // the planned record of each paired found record, in found order
  std::vector<bool> planPaired(plan.size(), false);
  for (std::size_t f = 0; f < present.size(); ++f) {
    auto& candidates = unpaired[present[f].key];
    if (!candidates.empty()) {
      pairOf[f] = candidates.back();
      planPaired[candidates.back()] = true;
      pairedPlan.push_back(candidates.back());
      candidates.pop_back();
    }
  }
  const std::vector<bool> inOrder = InLongestIncreasing(pairedPlan);

  std::size_t paired = 0;
  for (std::size_t f = 0; f < present.size(); ++f) {
    const MapRecord& record = present[f];
    const std::string place = record.id.empty() ? RawPlace(record) : record.id;
    if (!pairOf[f] && record.id.empty()) {
      Difference damaged = AleDifference(place, Change::kDamaged, "", record.raw);
      damaged.note = record.reason;
      differences.push_back(damaged);
      continue;
    }
    if (!pairOf[f]) {
      differences.push_back(AleDifference(place, Change::kAdded, "", record.json));
      continue;
    }
    const MapRecord& expected = plan[*pairOf[f]];
    if (!inOrder[paired++]) {
      differences.push_back(
          AleDifference(place, Change::kMoved, std::to_string(expected.number), std::to_string(record.number)));
    }
    // Paired records of one id hold the same places: the element, or every setting of the group.
    for (std::size_t v = 0; v < record.values.size() && v < expected.values.size(); ++v) {
      if (expected.values[v].second != record.values[v].second) {
        differences.push_back(
            AleDifference(record.values[v].first, Change::kValue, expected.values[v].second, record.values[v].second));
      }
    }
  }
  for (std::size_t p = 0; p < plan.size(); ++p) {
    if (!planPaired[p]) {
      differences.push_back(
          AleDifference(plan[p].id.empty() ? RawPlace(plan[p]) : plan[p].id, Change::kLost, plan[p].json, ""));
    }
  }
  return differences;
}

}  // namespace kavrel::tool
