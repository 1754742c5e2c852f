// A workbook's large parts (its sheets, shared strings and styles) read as a stream of XML
// events with expat, chunk by chunk as libzip unpacks them, so that a sheet of a million
// rows is never held whole. The stream is bounded: elements nest at most kMaxXmlDepth deep,
// a single token (a tag with its attributes, a comment) is at most kMaxXmlTokenBytes, and a
// document type declaration, which no workbook has and which could declare entities, is
// refused.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace kavrel::tool {

inline constexpr std::size_t kMaxXmlDepth = 64;
inline constexpr std::size_t kMaxXmlTokenBytes = 1024 * 1024;

// What a part's reader does with its elements. Names are local (without a prefix: "x:row"
// is "row"); a Failure thrown here ends the stream and reaches Feed's caller.
class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  // `attributes` as expat gives them: name, value, name, value, ..., nullptr.
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  // Character data of the innermost element, in one or more pieces.
  virtual void Text(std::string_view text) = 0;
};

// The value of the attribute `name` (exactly so named), or nullptr when there is none.
const char* XmlAttribute(const char** attributes, std::string_view name);

// The same, whatever the attribute's prefix ("r:id" for "id").
const char* XmlAttributeAnyPrefix(const char** attributes, std::string_view name);

// The name without its namespace prefix.
std::string_view XmlLocalName(std::string_view name);

class XmlStream {
 public:
  // `part` names the part in messages: "b.xlsx: part \"xl/worksheets/sheet1.xml\"".
  XmlStream(XmlEvents& events, std::string part);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // The next bytes of the part; `last` after its final bytes. A Failure when the XML is not
  // well-formed, breaks a bound, or a handler refuses it.
  void Feed(const char* data, std::size_t size, bool last);

 private:
  static void OnStart(void* self, const char* name, const char** attributes);
  static void OnEnd(void* self, const char* name);
  static void OnText(void* self, const char* text, int length);
  static void OnComment(void* self, const char* text);
  static void OnDoctype(void* self, const char* name, const char* system, const char* publicId, int internal);
  template <class Call>
  void Guarded(Call call);

  XmlEvents& events_;
  std::string part_;
  void* parser_;
  std::exception_ptr failure_;
  std::size_t depth_ = 0;
  std::size_t eventsSeen_ = 0;  // events so far, to tell a token that never ends
  std::size_t stalled_ = 0;     // bytes fed since the last event
};

}  // namespace kavrel::tool
