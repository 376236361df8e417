// VisQualityParserTestAccess: reaches the parser's private rules (the GPU list match, the condition
// attributes, the "EnvVar" text) for the parser's tests and the fuzz target of those rules; the
// parser names it its friend. Test-only.
#ifndef VIS_QUALITY_PARSER_TEST_ACCESS_TESTING_H
#define VIS_QUALITY_PARSER_TEST_ACCESS_TESTING_H

#include "VisQualityParser.h"

class VisQualityParserTestAccess {
 public:
  static bool IsInGPUList(VisQualityParser& parser, const ZULUnicodeString& identity,
                          const ZULUnicodeString& list) {
    return parser.IsInGPUList(identity, list);
  }
  static bool CheckConditions(VisQualityParser& parser, const ZULISAXAttributes_var& attributes) {
    return parser.CheckConditions(parser._ViewsOf(attributes));
  }
  static bool CheckEnvVar(VisQualityParser& parser, const ZULUnicodeString& text) {
    return parser.CheckEnvVar(text);
  }
};

#endif
