// ZULMsgCatalog: the host's message catalogs, from which the quality library takes the display
// texts of enumerated values.
//
// The catalog "NAME" is the file "NAME.msg", found through the environment variable
// "ZULMsgCatalogPath" (directories separated by ":", empty entries passed over). In each
// directory, in list order, the subfolder named by the language of the messages locale (e.g. "de"
// for de_DE.UTF-8) is tried before the directory itself; the first file found is the catalog. The
// messages locale is the process's LC_MESSAGES locale or, while that is "C" or "POSIX", the one
// named by the first non-empty of the environment variables LC_ALL, LC_MESSAGES and LANG.
// Format: UTF-8 text, one "key = text" per line, split at the first "=" (blanks around key and
// text trimmed). Blank lines and lines starting with "#" are ignored, and so are malformed lines:
// without "=", or with an empty key or an empty text. A later line for the same key replaces an
// earlier one. A catalog name that contains "/" or is "", "." or ".." names no catalog. A catalog
// is read once per process, at its first use, and kept, also when it has no file. Thread-safe.
#ifndef ZUL_MSG_CATALOG_H
#define ZUL_MSG_CATALOG_H

#include <string_view>

#include "ZULHostExport.h"
#include "ZULString.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULMsgCatalog {
 public:
  // The text of key in the catalog named catalog; defaultText when the catalog, its file or the
  // key is missing. The parameters and the last argument are not used.
  static ZULUnicodeString BuildMessage(const ZULString& catalog, const ZULString& key,
                                       ZULUnicodeString* params, int nbParams,
                                       const ZULUnicodeString& defaultText, ZULString* unused);
  // The same, for a catalog name and a key that the caller holds in any form.
  static ZULUnicodeString FindMessage(std::string_view catalog, std::string_view key,
                                      const ZULUnicodeString& defaultText);
  // The same, writing also the key as the catalog holds it into heldKey when it holds the key
  // (heldKey untouched otherwise): a copy that shares the catalog's bytes, for a caller that keeps
  // the key.
  static ZULUnicodeString FindMessage(std::string_view catalog, std::string_view key,
                                      const ZULUnicodeString& defaultText,
                                      ZULUnicodeString& heldKey);

  // Forgets every catalog read so far, so that the next use reads the files again (for the
  // embedding program after it changes "ZULMsgCatalogPath", and for tests).
  static void Reset();
};

#endif
