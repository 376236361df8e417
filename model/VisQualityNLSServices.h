/// VisQualityNLSServices: the display texts of enumerated parameter values, for all render modes.
///
/// Two process-wide tables translate a parameter's value to its display text and back. The
/// parameter list registers every enumeration value while a definition file is read; a quality
/// editor reads the tables. The tables have no lock: registrations and lookups (which may insert)
/// must not run at the same time on different threads.
#ifndef VIS_QUALITY_NLS_SERVICES_H
#define VIS_QUALITY_NLS_SERVICES_H

#include <map>
#include <string>

#include "VisQualityManagementExport.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityNLSServices {
 public:
  ///@{
  /// Copies nothing: the tables are process-wide.
  VisQualityNLSServices(const VisQualityNLSServices&) {}
  VisQualityNLSServices& operator=(const VisQualityNLSServices&) { return *this; }
  ///@}

  /// Registers value of param with its display text from the message catalog "VisQualityTools"
  /// (key: param + "." + value; default text: the value itself).
  static void AddEnumParamValue(const ZULUnicodeString& param, const ZULUnicodeString& value);
  /// The display text registered for value of param; "" (and an entry) when never registered.
  /// The reference stays valid until the library is unloaded.
  static const ZULUnicodeString& GetParamNLSValue(const ZULUnicodeString& param,
                                                  const ZULUnicodeString& value);
  /// The value registered for the display text nlsValue of param; "" when never registered.
  static const ZULUnicodeString& GetParamValue(const ZULUnicodeString& param,
                                               const ZULUnicodeString& nlsValue);

 private:
  VisQualityNLSServices() = default;
  virtual ~VisQualityNLSServices() = default;

  /// The two tables of the class's layout. They stay empty: the source file keeps the entries of
  /// both directions in a store of its own, at about half the bytes of these tables' nodes.
  using Table = std::map<ZULUnicodeString, ZULUnicodeString>;
  static Table _valueToNLSValueList;
  static Table _NLSvalueToValueList;
};

#endif
