// VqmLintLater: the verdicts of one reading (VqmLintSituation) on texts that a later element of
// the reading makes ineffective, and on preset values as the library uses them: judged against
// the ranges that the whole reading leaves (the value check runs when a preset is applied, not
// when it is defined). A preset defined again or removed later, a preset value whose range a
// later element narrows, a preset value of a parameter that the reading disables or that a
// forced value replaces wherever the preset is applied, a forced value set again later: each is
// a finding at the text that has no effect, with a note at the element that causes it.
//
// Such a verdict holds only where every situation that reads the text makes it. A cause counts
// only when its conditions (its own and those of the sections around it) are among the text's,
// so that it is read wherever the text is; and a reading names the texts that took effect in it
// although an element under other conditions or of one render mode may make them ineffective
// in another reading, so that the linter (VqmLinter) drops the verdicts on texts that took
// effect somewhere (every render mode is read in every situation).
// The tools are asked what they hold at the end of the reading; nothing of their logic is
// repeated here. Keeps what stands at the end of the reading, not every element read.
#ifndef VQM_LINT_LATER_H
#define VQM_LINT_LATER_H

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VisQuality.h"
#include "VisQualityParserObserver.h"
#include "VqmLintFinding.h"

class VisQualityToolsImpl;

class VqmLintLater {
 public:
  // A text of the document: the place of its start tag and the attribute ("" for the element).
  using Place = std::tuple<long, long, std::string>;

  // Whether rule is one of the verdicts made here, which only texts that take effect nowhere
  // keep.
  static bool IsLaterRule(const std::string& rule);

  // The judgement of value given to the declared parameter name by a preset (rules
  // "preset-value" and "range-narrowed") or a ForceParamValue ("forced-value"), as the library
  // stores it (stored), named as written: true with finding made (its message following its
  // label, the text up to the first ": "), false when the value is taken as written or the rule
  // is disabled (then added to silenced).
  static bool JudgeValue(VisQualityToolsImpl& tools, const std::set<std::string>& disabled,
                         std::set<std::string>& silenced, VqmLintFinding& finding,
                         const std::string& rule, const std::string& name, const std::string& value,
                         const std::string& stored);

  // For the reading of the file named name in situation, with the rules in disabled left out
  // (those that would have made a finding are added to silenced).
  VqmLintLater(const std::string& name, const std::string& situation,
               const std::set<std::string>& disabled, std::set<std::string>& silenced)
      : _name(name), _situation(situation), _disabled(disabled), _silenced(silenced) {}

  // Takes each report of the reading, after the library acted on it, with the tools read into.
  void Take(const VisQualityParserObserver::Event& event, VisQualityToolsImpl& tools);
  // Adds the verdicts of the whole reading to findings, and the texts that took effect although
  // an element under other conditions may make them ineffective to taken.
  void Finish(VisQualityToolsImpl& tools, std::vector<VqmLintFinding>& findings,
              std::set<Place>& taken);

 private:
  // What an element needs to be read: the sections around it that carry conditions (by place),
  // its own condition texts and, for a mention, its render mode; sorted.
  using Conditions = std::vector<std::string>;
  // Under which conditions elements name something (a parameter), those that need none left
  // out: they are read wherever what they act on is.
  using Mentions = std::set<Conditions>;

  // An element that acted, in the order of the reading.
  struct Cause {
    std::size_t order = 0;
    long line = 0;
    long column = 0;
    Conditions conditions;
  };
  // One whose text may be found to have no effect: with its label and the column just after
  // its name.
  struct Acted : Cause {
    long endColumn = 0;
    std::string label;
  };
  // A PresetDef that stands, with its values (attribute, as written).
  struct Preset {
    Acted acted;
    std::vector<std::pair<std::string, std::string>> values;
    // The values judged again at the end whatever happens later, as stored: those that the
    // value check changed when the preset was defined and those of no parameter declared then.
    std::map<std::string, std::string> unsure;
    // Whether a later PresetDef was built on it.
    bool based = false;
  };

  void _Enter(const VisQualityParserObserver::Event& event);
  Acted _Act(const VisQualityParserObserver::Event& event) const;
  Cause _Cause(const VisQualityParserObserver::Event& event);
  // With its render mode when render: every reading reads in one render mode, so a cause that
  // needs one is found as such by the readings of the others.
  Conditions _ConditionsOf(const VisQualityParserObserver::Event& event, bool render) const;
  void _Mention(const VisQualityParserObserver::Event& event);
  void _Preset(const VisQualityParserObserver::Event& event, VisQualityToolsImpl& tools);
  void _Removed(const VisQualityParserObserver::Event& event, VisQualityToolsImpl& tools);
  // Keeps preset, replaced or removed after a later one was built on it.
  void _BuiltOn(Preset& preset);
  void _Forced(const VisQualityParserObserver::Event& event);
  // Makes the finding on what ended (replaced-later), caused by by.
  void _Ended(const Acted& ended, const Cause& by, const std::string& why, const std::string& note);
  // The verdicts on the values of a preset that stands at the end of the reading.
  void _Values(const std::string& scope, VisQuality::PresetID id, const Preset& preset,
               VisQualityToolsImpl& tools, std::set<Place>& taken);
  // The value check's finding of rule on the value of name that preset gives (written, and as
  // stored), with no rule when the value is taken or the rule is disabled.
  // Makes finding the preset-value finding on an enumeration value written with "." that a
  // preset stores, where the decimal separator is ",", as a text that is no value of the
  // enumeration; leaves it alone otherwise, and where the process's own separator is not "."
  // (its own judgement then says so).
  void _CommaLocale(const Preset& preset, const std::string& name, const std::string& written,
                    VisQualityToolsImpl& tools, VqmLintFinding& finding);
  VqmLintFinding _Judged(const Preset& preset, const std::string& rule, const std::string& name,
                         const std::string& written, const std::string& stored,
                         VisQualityToolsImpl& tools);
  // The forced values written over the values of a preset, by the scope they are forced in:
  // those of its override, then those of the base definitions.
  using Forcing =
      std::vector<std::pair<const std::string*, const std::unordered_map<std::string, Acted>*>>;
  Forcing _ForcingOf(const std::string& scope) const;
  // The verdict on the value of name that preset gives, other than the value check's: the
  // forced value (of forcing) or the disabling that replaces it, if any.
  VqmLintFinding _Replaced(const Forcing& forcing, const Preset& preset, const std::string& name,
                           const std::string& value, const std::string& stored,
                           VisQualityToolsImpl& tools) const;
  VqmLintFinding _FindingAt(const Acted& acted, const std::string& rule, const std::string& message,
                            const std::string& attribute) const;
  void _Note(VqmLintFinding& finding, const Cause& at, const std::string& message) const;
  // Whether an element needing cause is read wherever one needing text is.
  static bool Implies(const Conditions& text, const Conditions& cause);
  // Whether an element naming param may be read where text is and not everywhere it is.
  bool _MayDiffer(const std::string& param, const Conditions& text) const;

  const std::string& _name;
  const std::string& _situation;
  const std::set<std::string>& _disabled;
  std::set<std::string>& _silenced;
  std::size_t _order = 0;
  // The sections being read, with their depth and their place when they carry conditions.
  std::vector<std::pair<int, std::string>> _open;
  std::vector<VqmLintFinding> _found;
  // The preset standing for each scope and identifier.
  std::map<std::pair<std::string, int>, Preset> _standing;
  // The presets replaced or removed after a later one was built on them (with their unsure
  // values only): their values took effect there.
  std::vector<Preset> _builtOn;
  // The last element that changed each parameter's range (its Param included), that disabled
  // it, and that forced its value in each scope.
  std::unordered_map<std::string, Cause> _ranged;
  std::unordered_map<std::string, Cause> _disabledBy;
  std::map<std::string, std::unordered_map<std::string, Acted>> _forcedBy;
  // Every element of the document, read or not, that may make a preset value ineffective, by
  // the parameter it names (Param, ModifyParamRange, AddParamEnum, DisableParam,
  // ForceParamValue); and how many PresetDef and DisablePreset elements name each preset.
  std::unordered_map<std::string, Mentions> _params;
  std::map<int, int> _presets;
};

#endif
