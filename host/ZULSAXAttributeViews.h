// ZULSAXAttributeViews: the attributes of one start tag as views of bytes that someone else holds,
// the attribute list that the SAX reader (ZULSAXXMLReader) hands to StartElement. The reader fills
// it with views of its parser's buffer, so a start tag costs no copy of its names and values; a
// content handler that knows this class reads them as views too (Of, NameView, ValueView, Find),
// and any other through the copying ZULISAXAttributes interface.
//
// Views stay valid while their bytes do: during the callback for a list the reader filled. Own
// copies every text into the list, after which it depends on nothing else; the reader calls it
// when a handler keeps the handle past the callback, so that the list never changes once handed
// out. Not thread-safe while it is filled or made to own its texts; otherwise readable from any
// thread.
#ifndef ZUL_SAX_ATTRIBUTE_VIEWS_H
#define ZUL_SAX_ATTRIBUTE_VIEWS_H

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ZULHostExport.h"
#include "ZULISAXAttributes.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULSAXAttributeViews : public ZULISAXAttributes {
  ZUL_DECLARE_CLASS

 public:
  ZULSAXAttributeViews() = default;

  // The views of attributes when it is a list of this very class (a class derived from it is not
  // recognised, which costs a reader of views only a copy), else null. Cheaper than a cast,
  // since a reader asks at every start tag.
  static const ZULSAXAttributeViews* Of(const ZULISAXAttributes* attributes) {
    return attributes && typeid(*attributes) == typeid(ZULSAXAttributeViews)
               ? static_cast<const ZULSAXAttributeViews*>(attributes)
               : nullptr;
  }

  // Appends the attribute name with value, as views: their bytes must stay valid until Own or
  // Clear. A second attribute of the same name is kept behind the first, which Find answers.
  void Add(std::string_view name, std::string_view value) { _views.emplace_back(name, value); }
  // Makes room for count attributes.
  void Reserve(unsigned int count) { _views.reserve(count); }
  // Removes every attribute, keeping the room made for them.
  void Clear() { _views.clear(); }
  // Makes the list hold copies of every text it views (on memory exhaustion it throws and is
  // left empty).
  void Own();
  // Makes the list hold copies of the attributes of another list.
  void Assign(const ZULISAXAttributes& attributes);

  // The name and value of the attribute at index (from 0). REQUIRES: index < GetLength().
  std::string_view NameView(unsigned int index) const { return _views[index].first; }
  std::string_view ValueView(unsigned int index) const { return _views[index].second; }
  // The value of the first attribute named name, or null when there is none.
  const std::string_view* Find(std::string_view name) const {
    for (const auto& view : _views) {
      if (view.first == name) return &view.second;
    }
    return nullptr;
  }

  long GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const override;
  unsigned int GetLength() const override { return static_cast<unsigned int>(_views.size()); }
  long GetNameAt(unsigned int index, ZULUnicodeString& name) const override;
  long GetValueAt(unsigned int index, ZULUnicodeString& value) const override;

 private:
  std::vector<std::pair<std::string_view, std::string_view>> _views;
  // The copies that Own and Assign made, which the views then show.
  std::unique_ptr<char[]> _owned;
};

#endif
