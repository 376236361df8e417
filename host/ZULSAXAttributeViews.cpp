/*
 * Turns borrowed views into owned ones and serves the copying interface from them. Own packs the
 * texts into one block and points the views at it; Assign gathers another list's texts and then
 * relies on Own to keep them.
 */
#include "ZULSAXAttributeViews.h"

#include <cstring>

ZUL_IMPLEMENT_CLASS(ZULSAXAttributeViews, ZULISAXAttributes)

void ZULSAXAttributeViews::Own() {
  std::size_t size = 0;
  for (const auto& view : _views) size += view.first.size() + view.second.size();
  std::unique_ptr<char[]> owned;
  try {
    owned.reset(new char[size == 0 ? 1 : size]);
  } catch (...) {
    Clear();
    throw;
  }
  char* at = owned.get();
  for (auto& view : _views) {
    for (std::string_view* text : {&view.first, &view.second}) {
      // Names and values lie end to end without terminators: ab="" and c="d" take four bytes, at
      // offsets 0, 2, 2 and 3.
      if (!text->empty()) std::memcpy(at, text->data(), text->size());
      *text = std::string_view(at, text->size());
      at += text->size();
    }
  }
  // Replaced only after copying, since the views may have pointed into the previous block.
  _owned = std::move(owned);
}

void ZULSAXAttributeViews::Assign(const ZULISAXAttributes& attributes) {
  const unsigned int count = attributes.GetLength();
  // Sized once up front: the views added below point into these texts, which must neither move nor
  // be destroyed before Own has copied them.
  std::vector<ZULUnicodeString> texts(2 * static_cast<std::size_t>(count));
  Clear();
  Reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    attributes.GetNameAt(i, texts[2 * i]);
    attributes.GetValueAt(i, texts[2 * i + 1]);
    Add(texts[2 * i].View(), texts[2 * i + 1].View());
  }
  Own();
}

long ZULSAXAttributeViews::GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const {
  const std::string_view* found = Find(name.View());
  if (!found) return -1;
  value = ZULUnicodeString(*found);
  return 0;
}

long ZULSAXAttributeViews::GetNameAt(unsigned int index, ZULUnicodeString& name) const {
  if (index >= _views.size()) return -1;
  name = ZULUnicodeString(_views[index].first);
  return 0;
}

long ZULSAXAttributeViews::GetValueAt(unsigned int index, ZULUnicodeString& value) const {
  if (index >= _views.size()) return -1;
  value = ZULUnicodeString(_views[index].second);
  return 0;
}
