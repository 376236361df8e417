/// VisQualityParamList: the catalogue of the quality parameters of one render mode.
///
/// For each parameter it holds its group, its type, its range and soft range, the accepted values
/// of an enumeration, and five marks (disabled, hidden, group expanded, range merged with presets,
/// dynamic-to-static link mode). A group is an entry of its own (type 5, no group). Each tools
/// object owns one list and fills it from the definition file; the editor services hand it out
/// read-only. The list only grows: an entry may be redefined, never removed.
///
/// Range texts: two bounds separated by "-" for the integer-ranged types (2, 6) and the real-ranged
/// types (3, 8, 9), real bounds written with "." whatever the locale; any other number of pieces
/// leaves both bounds 0. Empty pieces count, so a leading minus sign is not supported ("-5-10" has
/// three pieces): bounds are non-negative. Enumeration values (type 4) are separated by ";".
///
/// References returned by the queries stay valid until the entry is redefined or the list is
/// destroyed; those answered for an undefined name stay valid until the library is unloaded.
/// Not thread-safe: no locks are taken, only the one-time set-up of the shared empty answers is.
/// The decimal separator of real bounds is asked of the locale at each reading.
#ifndef VIS_QUALITY_PARAM_LIST_H
#define VIS_QUALITY_PARAM_LIST_H

#include <map>

#include "VisQuality.h"
#include "VisQualityManagementExport.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULNameIndex.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityParamList {
 public:
  /// How a dynamic-mode parameter follows its static-mode counterpart; stored, never interpreted.
  enum ELinkMode : int {
    NoLink = 0,
    LinkDisable = 1,
    LinkDisableIfNotActivated = 2,
    LinkHideAndStretch = 3,
    LinkHideIfNotActivated = 4,
  };

  VisQualityParamList();
  virtual ~VisQualityParamList();
  VisQualityParamList(const VisQualityParamList&) = delete;
  VisQualityParamList& operator=(const VisQualityParamList&) = delete;

  /// Defines name afresh (bounds 0, no values, no marks) and reads both range texts; a redefined
  /// name keeps the group and list places of its first addition. 1 for type 0, else 0.
  int Add(const ZULUnicodeString& name, const ZULUnicodeString& group, VisQuality::ParamType type,
          const ZULUnicodeString& range, const ZULUnicodeString& softRange);
  /// Marks name disabled for good; 1 for an undefined name, else 0.
  int Disable(const ZULUnicodeString& name);
  /// Marks name hidden for good; 1 for an undefined name, else 0.
  int Hide(const ZULUnicodeString& name);
  /// Sets the expanded mark of name; 1 for an undefined name, else 0.
  int ExpandGroup(const ZULUnicodeString& name, bool expand);
  /// Sets the link mode of name; 1 for an undefined name, else 0.
  int LinkDynamicToStaticParam(const ZULUnicodeString& name, ELinkMode mode);
  /// Sets the merged-with-presets mark of name; 1 for an undefined name, else 0.
  int MergeRangeWithPresets(const ZULUnicodeString& name, bool merge);
  /// Reads text into the range of name; enumeration values replace the old ones when override is
  /// true and are appended otherwise. 1 for an undefined name, else 0.
  int ModifyRange(const ZULUnicodeString& name, const ZULUnicodeString& text, bool override);
  /// Reads text into the soft range of name (nothing for an enumeration); 1 for an undefined name.
  int ModifySoftRange(const ZULUnicodeString& name, const ZULUnicodeString& text, bool override);

  /// The link mode of name; NoLink for an undefined name.
  ELinkMode GetDynamicLinkedToStaticMode(const ZULUnicodeString& name) const;
  /// The type of name; 0 for an undefined name.
  VisQuality::ParamType GetType(const ZULUnicodeString& name) const;
  /// The enumeration values of name in definition order; an empty list for an undefined name.
  const ZULListValZULUnicodeString& GetEnumValues(const ZULUnicodeString& name) const;
  /// The group of name, "" for none and for an undefined name.
  const ZULUnicodeString& GetGroup(const ZULUnicodeString& name) const;
  /// Key "": every name in the order of first addition; a group name: its members; else empty.
  const ZULListValZULUnicodeString& GetList(const ZULUnicodeString& key) const;
  /// The integer range of name whatever its type; min and max untouched for an undefined name.
  void GetRange(const ZULUnicodeString& name, int& min, int& max) const;
  /// The range of name (integer bounds converted for types 2 and 6); untouched when undefined.
  void GetRange(const ZULUnicodeString& name, double& min, double& max) const;
  /// The integer soft range of name whatever its type; untouched for an undefined name.
  void GetSoftRange(const ZULUnicodeString& name, int& min, int& max) const;
  /// The soft range of name (integer bounds converted for types 2 and 6); untouched when undefined.
  void GetSoftRange(const ZULUnicodeString& name, double& min, double& max) const;
  /// The range short help of name, which no operation sets: always "".
  const ZULUnicodeString& GetRangeShortHelp(const ZULUnicodeString& name) const;
  ///@{
  /// The marks of name; false for an undefined name.
  bool IsDisabled(const ZULUnicodeString& name) const;
  bool IsHidden(const ZULUnicodeString& name) const;
  bool IsGroupExpanded(const ZULUnicodeString& name) const;
  bool IsRangeMergedWithPresets(const ZULUnicodeString& name) const;
  ///@}

 private:
  struct ParamDef {
    double realMin = 0.0;
    double realMax = 0.0;
    double realSoftMin = 0.0;
    double realSoftMax = 0.0;
    int intMin = 0;
    int intMax = 0;
    int intSoftMin = 0;
    int intSoftMax = 0;
    ZULListValZULUnicodeString enumValues;
    ZULUnicodeString rangeShortHelp;
    bool mergedWithPresets = false;
    VisQuality::ParamType type = VisQuality::ParamTypeNone;
    bool disabled = false;
    bool hidden = false;
    bool expanded = false;
    ELinkMode linkMode = NoLink;
  };

  /// Reads text into the range (soft false) or soft range (soft true) of name by its type.
  int _ModifyRange(const ZULUnicodeString& name, const ZULUnicodeString& text, bool override,
                   bool soft);
  /// Reads text into the range (soft false) or soft range (soft true) of def, the entry of name.
  void _ReadRange(ParamDef& def, const ZULUnicodeString& name, const ZULUnicodeString& text,
                  bool override, bool soft) const;
  /// Replaces every "." of text by the decimal separator of the process locale.
  void _UpdateRange(ZULUnicodeString& text) const;
  /// Sets min and max from a "min-max" text with the conversion format; 0 and 0 unless two pieces.
  template <typename T>
  VQM_LOCAL void _ReadBounds(const ZULUnicodeString& text, const char* format, T& min,
                             T& max) const;
  /// Reads the ";"-separated values of text into the enumeration values of def.
  static void _ReadEnumValues(const ZULUnicodeString& name, const ZULUnicodeString& text,
                              bool override, ParamDef& def);
  /// The definition of name, or null when undefined.
  const ParamDef* _Find(const ZULUnicodeString& name) const;
  ParamDef* _Find(const ZULUnicodeString& name);

  std::map<ZULUnicodeString, ZULListValZULUnicodeString> _lists;
  std::map<ZULUnicodeString, ParamDef> _params;
  std::map<ZULUnicodeString, ZULUnicodeString> _groupOf;
  /// The index of _params, so that a question about one parameter costs one lookup whatever the
  /// number of parameters.
  ZULNameIndex<std::map<ZULUnicodeString, ParamDef>::value_type> _index;
};

#endif
