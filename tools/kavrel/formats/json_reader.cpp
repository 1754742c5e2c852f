#include "formats/json_reader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_set>
#include <vector>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

bool IsIdentifier(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(),
                                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The line and column of the byte at `offset` (counted from 0).
std::string LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as nlohmann's parser reports it, one event at a time. Each open
// object or array has a frame; a frame's container is the last member of its parent, which
// no event changes while the frame is open, so the pointer to it stays valid.
class StrictBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit StrictBuilder(const std::string& text) : text_(text) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(number_integer_t value) { return Add(value); }
  bool number_unsigned(number_unsigned_t value) { return Add(value); }
  bool number_float(number_float_t value, const string_t& written) {
    const std::string digits = !written.empty() && written.front() == '-' ? written.substr(1) : written;
    if (IsDigits(digits)) {
      return Fail(PendingPath() + ": " + Shown(written) + " is out of range (no field holds a number that large)");
    }
    return Add(value);
  }
  bool string(string_t& value) { return Add(std::move(value)); }
  bool binary(binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& key) {
    Frame& frame = frames_.back();
    // The keys' hashes find a repeated key at once; only a hash seen before costs a look at
    // the members (a true repeat, or two keys of one hash).
    if (!frame.hashes.insert(std::hash<std::string>{}(key)).second && HasMember(*frame.container, key)) {
      return Fail(MemberPath(frame.path, key) + ": the key " + InQuotes(key) +
                  " appears a second time in its object; each key may appear once");
    }
    frame.key = key;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr) {
      return Fail(PendingPath() + ": " + Shown(lastToken) + " is out of range (no field holds a number that large)");
    }
    // The reader reports the count of bytes read when it stopped; the byte before is where.
    std::string what = error.what();
    const std::size_t colon = what.find(": ", what.find("column"));
    what = colon == std::string::npos ? what : what.substr(colon + 2);
    return Fail("malformed JSON at " + LineAndColumn(text_, position == 0 ? 0 : position - 1) + ": " +
                Shown(what, 200));
  }

  const std::string& failure() const { return failure_; }
  Json& result() { return result_; }

 private:
  struct Frame {
    Json* container;
    std::string path;
    std::unordered_set<std::size_t> hashes;  // of the object's keys
    std::string key;                         // the key of the member whose value comes next
  };

  static bool HasMember(const Json& object, const std::string& key) {
    const Json::object_t& members = object.get_ref<const Json::object_t&>();
    return std::any_of(members.begin(), members.end(), [&](const auto& member) { return member.first == key; });
  }

  std::string PendingPath() const {
    if (frames_.empty()) {
      return "the document";
    }
    const Frame& frame = frames_.back();
    return frame.container->is_array() ? MemberPath(frame.path, frame.container->size())
                                       : MemberPath(frame.path, frame.key);
  }

  bool Fail(const std::string& message) {
    if (failure_.empty()) {
      failure_ = message;
    }
    return false;
  }

  // Places a value where the document has come to; the place it went to.
  Json* Place(Json&& value) {
    if (frames_.empty()) {
      result_ = std::move(value);
      return &result_;
    }
    Frame& frame = frames_.back();
    if (frame.container->is_array()) {
      frame.container->push_back(std::move(value));
      return &frame.container->back();
    }
    // The key is known to be new (key() checked it): the member goes at the end without the
    // ordered object's search for the key, which would make a large object quadratic.
    Json::object_t& members = frame.container->get_ref<Json::object_t&>();
    members.Container::emplace_back(std::move(frame.key), std::move(value));
    return &members.back().second;
  }

  // A document that holds more values than any kavrel reads is refused before it fills the memory.
  bool Count() {
    if (++values_ > kMaxJsonValues) {
      return Fail("the document holds more than " + std::to_string(kMaxJsonValues) +
                  " values, far more than any document that kavrel reads");
    }
    return true;
  }

  bool Add(Json&& value) {
    if (!Count()) {
      return false;
    }
    Place(std::move(value));
    return true;
  }

  bool Open(Json&& container) {
    if (!Count()) {
      return false;
    }
    const std::string path = PendingPath();
    if (frames_.size() >= kMaxJsonDepth) {
      return Fail(path + ": nested more than " + std::to_string(kMaxJsonDepth) +
                  " levels deep, deeper than any document that kavrel reads");
    }
    Json* placed = Place(std::move(container));
    frames_.push_back(Frame{placed, frames_.empty() ? "" : path, {}, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  const std::string& text_;
  Json result_;
  std::vector<Frame> frames_;
  std::string failure_;
  std::size_t values_ = 0;
};

}  // namespace

std::string MemberPath(const std::string& parent, const std::string& key) {
  if (IsDigits(key) && !parent.empty()) {
    return parent + "[" + Shown(key, 24) + "]";
  }
  if (IsIdentifier(key)) {
    return parent.empty() ? Shown(key) : parent + "." + Shown(key);
  }
  return parent + "[" + InQuotes(key) + "]";
}

std::string MemberPath(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

Json ParseJsonDocument(const std::string& text, const std::string& source) {
  StrictBuilder builder(text);
  const bool accepted = Json::sax_parse(text, &builder, Json::input_format_t::json, true);
  if (!accepted) {
    throw Failure(source + ": " + (builder.failure().empty() ? "malformed JSON" : builder.failure()));
  }
  return std::move(builder.result());
}

}  // namespace kavrel::tool
