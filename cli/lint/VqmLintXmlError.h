// VqmLintXmlError: the XML error at which the text pass of "vqm lint" (VqmLintText) stops,
// worded for the author of the file. Expat's error code stays the basis; to it come what the
// author needs to find the fault: the byte that is not in the encoding the declaration (or the
// default, UTF-8) gives, with its value; a "--" inside a comment; where a comment, CDATA
// section, tag or element that never ends was opened (Expat stops at the end of the file); a
// declaration that does not stand at the start, with the blank text before it to delete; the
// start tag that an end tag does not match; the number of a character reference that names no
// character XML allows, and why.
//
// The text pass tells it, while it scans, the encoding declared and the CDATA section open, and
// asks for the finding when Expat stops; the linter puts that finding in place of the reading
// pass's report of the same error (VqmLinter). One per scan; not thread-safe.
#ifndef VQM_LINT_XML_ERROR_H
#define VQM_LINT_XML_ERROR_H

#include <expat.h>

#include <string>

#include "VqmLintFinding.h"

class VqmLintXmlError {
 public:
  // An element whose start tag was read and whose end tag was not (yet).
  struct Open {
    std::string element;
    long line = 0;
    long column = 0;
  };

  // The encoding that the declaration names (null or "" for none).
  void Declared(const char* encoding);
  void CdataOpened(long line, long column);
  void CdataClosed();

  // The finding on the error at which expat stopped reading the document of the file fd (named
  // name in the finding), open being the innermost element not closed (null for none). Its
  // line and column are where the author has to look (which is not always Expat's position).
  VqmLintFinding Describe(XML_Parser expat, int fd, const std::string& name,
                          const Open* open) const;

 private:
  std::string _encoding;
  long _cdataLine = 0;
  long _cdataColumn = 0;
};

#endif
