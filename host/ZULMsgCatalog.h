// ZULMsgCatalog: the host's message catalogs, from which the quality library takes the display
// texts of enumerated values.
//
// The catalog "NAME" is the file "NAME.msg", found through the environment variable
// "ZULMsgCatalogPath" (directories separated by ":"). In each directory, in list order, the
// subfolder named by the language of the messages locale (LC_MESSAGES, e.g. "de" for
// de_DE.UTF-8) is tried before the directory itself; the first file found is the catalog.
// Format: UTF-8 text, one "key = text" per line (blanks around both trimmed); blank lines and
// lines starting with "#" are ignored, and so are lines without "=". A later line for the same
// key replaces an earlier one. A catalog is read once per process, at its first use, and kept.
// Thread-safe.
#ifndef ZUL_MSG_CATALOG_H
#define ZUL_MSG_CATALOG_H

#include "ZULHostExport.h"
#include "ZULString.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULMsgCatalog {
 public:
  // The text of key in the catalog named catalog; defaultText when the catalog, its file or the
  // key is missing. Each "/p1", "/p2", ... in the text is replaced by the parameter of that
  // number, when params holds it. The last argument is not used.
  static ZULUnicodeString BuildMessage(const ZULString& catalog, const ZULString& key,
                                       ZULUnicodeString* params, int nbParams,
                                       const ZULUnicodeString& defaultText, ZULString* unused);

  // Forgets every catalog read so far, so that the next use reads the files again (for the
  // embedding program after it changes "ZULMsgCatalogPath", and for tests).
  static void Reset();
};

#endif
