/*
 * Splits a separated text into a list and answers a virtual reality query that tolerates a null
 * viewer.
 */
#include "VisQualityServices.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ZULForEachPiece.h"
#include "ZULVizViewer.h"

void VisQualityServices::ComputeListFromString(ZULListValZULUnicodeString& list,
                                               const ZULUnicodeString& text, char separator) {
  list.RemoveAll();
  const std::string_view narrow = text.View();
  // The separators plus one is the most pieces possible: "Low;Medium;" reserves 3 and fills 2.
  list.Reserve(static_cast<int>(std::count(narrow.begin(), narrow.end(), separator)) + 1);
  ZULForEachPiece(narrow, separator,
                  [&list](std::string_view piece) { list.Append(ZULUnicodeString(piece)); });
}

bool VisQualityServices::IsInVirtualRealityMode(ZULVizViewer* viewer) {
  return viewer != nullptr && viewer->IsInVirtualReality();
}
