// VqmEventAttributes: the attributes of one report of the library's reader
// (VisQualityParserObserver::Event), read without copying their texts. The reader hands its
// observer the list that it filled with views of its buffer (ZULSAXAttributeViews); this reads
// those views as they are, and copies the attributes once from a list of any other kind. Used by
// the checks that lint makes at each report (VqmLintSituation, VqmLintLater, VqmLintNesting) and
// by the labels of the reports (VqmDefinitionReading). The views live as long as the report.
#ifndef VQM_EVENT_ATTRIBUTES_H
#define VQM_EVENT_ATTRIBUTES_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VisQualityParserObserver.h"
#include "ZULSAXAttributeViews.h"

class VqmEventAttributes {
 public:
  explicit VqmEventAttributes(const VisQualityParserObserver::Event& event)
      : _views(ZULSAXAttributeViews::Of(event.attributes.Get())) {
    if (!_views && event.attributes) _Copy(*event.attributes);
  }
  VqmEventAttributes(const VqmEventAttributes&) = delete;
  VqmEventAttributes& operator=(const VqmEventAttributes&) = delete;

  std::size_t Size() const { return _views ? _views->GetLength() : _copied.size(); }
  // The name and value of the attribute at index (from 0). REQUIRES: index < Size().
  std::string_view Name(std::size_t index) const {
    return _views ? _views->NameView(static_cast<unsigned int>(index)) : _copied[index].first;
  }
  std::string_view Value(std::size_t index) const {
    return _views ? _views->ValueView(static_cast<unsigned int>(index)) : _copied[index].second;
  }
  // The value of the first attribute named name, or null when there is none.
  const std::string_view* Find(std::string_view name) const {
    return _views ? _views->Find(name) : _FindCopied(name);
  }
  // That value as a text, "" when there is none.
  std::string Get(std::string_view name) const;

 private:
  void _Copy(const ZULISAXAttributes& list);
  const std::string_view* _FindCopied(std::string_view name) const;

  const ZULSAXAttributeViews* _views = nullptr;
  // The attributes of a list that holds no views: copied, and viewed in _copied.
  std::vector<std::pair<std::string, std::string>> _copies;
  std::vector<std::pair<std::string_view, std::string_view>> _copied;
};

#endif
