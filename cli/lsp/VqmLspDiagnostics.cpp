#include "VqmLspDiagnostics.h"

#include "VqmLspAnswers.h"

namespace {
enum : int { kError = 1, kWarning = 2 };

// The range of the attribute named attribute in the tag that the report at offset is about; the
// element's name when the tag has no such attribute.
VqmLspDiagnostics::Json AttributeRange(const VqmLspText& text, long line, long column,
                                       const std::string& attribute) {
  const std::size_t offset = text.OffsetOfReport(line, column);
  const VqmLspText::Tag* tag = text.TagStartingAt(offset);
  if (tag) {
    for (const VqmLspText::Attribute& a : tag->attributes) {
      if (a.name == attribute) return VqmLspAnswers::Range(text, a.nameStart, a.valueEnd + 1);
    }
  }
  return VqmLspAnswers::ElementRange(text, line, column);
}
}  // namespace

VqmLspDiagnostics::Json VqmLspDiagnostics::FromReading(const VqmLspText& text,
                                                       const Json& reading) {
  Json diagnostics = Json::array();
  const auto events = reading.find("events");
  if (events == reading.end()) return diagnostics;
  for (const Json& event : *events) {
    const std::string outcome = event.value("outcome", "");
    if (outcome != "left alone" && outcome != "warning" && outcome != "XML error") continue;
    const long line = event.value("line", 0L);
    const long column = event.value("column", 0L);
    Json diagnostic;
    if (outcome == "XML error") {
      const std::size_t offset = text.OffsetOfReport(line, column);
      diagnostic["range"] = VqmLspAnswers::Range(text, offset, offset + 1);
    } else {
      diagnostic["range"] = AttributeRange(text, line, column, event.value("attribute", ""));
    }
    diagnostic["severity"] = outcome == "warning" ? kWarning : kError;
    diagnostic["code"] = event.value("reason", "");
    diagnostic["source"] = "vqm";
    diagnostic["message"] = outcome == "XML error" || event.value("reason", "") == "unknownElement"
                                ? event.value("message", "")
                                : event.value("label", "") + ": " + event.value("message", "");
    diagnostics.push_back(diagnostic);
  }
  return diagnostics;
}
