#include "VisQualityServices.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ZULVizViewer.h"

void VisQualityServices::ComputeListFromString(ZULListValZULUnicodeString& list,
                                               const ZULUnicodeString& text, char separator) {
  list.RemoveAll();
  const std::string_view narrow = text.View();
  list.Reserve(static_cast<int>(std::count(narrow.begin(), narrow.end(), separator)) + 1);
  size_t start = 0;
  while (start < narrow.size()) {
    size_t end = narrow.find(separator, start);
    if (end == std::string_view::npos) end = narrow.size();
    list.Append(ZULUnicodeString(narrow.substr(start, end - start)));
    start = end + 1;
  }
}

bool VisQualityServices::IsInVirtualRealityMode(ZULVizViewer* viewer) {
  return viewer != nullptr && viewer->IsInVirtualReality();
}
