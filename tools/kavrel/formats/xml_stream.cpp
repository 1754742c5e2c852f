#include "formats/xml_stream.h"

#include <expat.h>

#include <climits>

#include "messages/failure.h"

namespace kavrel::tool {
namespace {

XML_Parser Parser(void* parser) { return static_cast<XML_Parser>(parser); }

}  // namespace

const char* XmlAttribute(const char** attributes, std::string_view name) {
  for (; attributes[0] != nullptr; attributes += 2) {
    if (name == attributes[0]) {
      return attributes[1];
    }
  }
  return nullptr;
}

const char* XmlAttributeAnyPrefix(const char** attributes, std::string_view name) {
  for (; attributes[0] != nullptr; attributes += 2) {
    if (XmlLocalName(attributes[0]) == name) {
      return attributes[1];
    }
  }
  return nullptr;
}

std::string_view XmlLocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

XmlStream::XmlStream(XmlEvents& events, std::string part)
    : events_(events), part_(std::move(part)), parser_(XML_ParserCreate(nullptr)) {
  if (parser_ == nullptr) {
    throw Failure(part_ + ": no memory to read it");
  }
  XML_Parser parser = Parser(parser_);
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  XML_SetCommentHandler(parser, OnComment);
  XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
}

XmlStream::~XmlStream() { XML_ParserFree(Parser(parser_)); }

template <class Call>
void XmlStream::Guarded(Call call) {
  ++eventsSeen_;
  if (failure_) {
    return;
  }
  // A Failure may not unwind through expat's C frames: it is kept, the parser stopped, and
  // the Failure thrown again once XML_Parse has returned.
  try {
    call();
  } catch (...) {
    failure_ = std::current_exception();
    XML_StopParser(Parser(parser_), XML_FALSE);
  }
}

void XmlStream::OnStart(void* self, const char* name, const char** attributes) {
  auto* stream = static_cast<XmlStream*>(self);
  stream->Guarded([&] {
    if (++stream->depth_ > kMaxXmlDepth) {
      throw Failure(stream->part_ + ": elements nest more than " + std::to_string(kMaxXmlDepth) +
                    " deep, more than kavrel reads");
    }
    stream->events_.Start(XmlLocalName(name), attributes);
  });
}

void XmlStream::OnEnd(void* self, const char* name) {
  auto* stream = static_cast<XmlStream*>(self);
  stream->Guarded([&] {
    stream->events_.End(XmlLocalName(name));
    --stream->depth_;
  });
}

void XmlStream::OnText(void* self, const char* text, int length) {
  auto* stream = static_cast<XmlStream*>(self);
  stream->Guarded([&] { stream->events_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XmlStream::OnComment(void* self, const char* /*text*/) {
  static_cast<XmlStream*>(self)->Guarded([] {});
}

void XmlStream::OnDoctype(void* self, const char* /*name*/, const char* /*system*/, const char* /*publicId*/,
                          int /*internal*/) {
  auto* stream = static_cast<XmlStream*>(self);
  stream->Guarded([&] { throw Failure(stream->part_ + ": holds a document type declaration, which no workbook has"); });
}

void XmlStream::Feed(const char* data, std::size_t size, bool last) {
  XML_Parser parser = Parser(parser_);
  do {
    const std::size_t piece = std::min<std::size_t>(size, INT_MAX / 2);
    const std::size_t before = eventsSeen_;
    const bool final = last && piece == size;
    const XML_Status status = XML_Parse(parser, data, static_cast<int>(piece), final ? XML_TRUE : XML_FALSE);
    if (failure_) {
      std::rethrow_exception(failure_);
    }
    if (status != XML_STATUS_OK) {
      throw Failure(part_ + " is not well-formed XML at byte " + std::to_string(XML_GetCurrentByteIndex(parser) + 1) +
                    ": " + XML_ErrorString(XML_GetErrorCode(parser)));
    }
    stalled_ = eventsSeen_ == before ? stalled_ + piece : 0;
    if (stalled_ > kMaxXmlTokenBytes) {
      throw Failure(part_ + ": holds a tag or comment longer than " + std::to_string(kMaxXmlTokenBytes >> 20) +
                    " MB, more than kavrel reads");
    }
    data += piece;
    size -= piece;
  } while (size > 0);
}

}  // namespace kavrel::tool
